// The work list of the fixed-point computations.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "util/errors.h"

namespace vanto::FenwaUtil {

/// A binary heap that keeps itself balanced by swapping subtrees. The orders of the analysis are
/// not transitive, which rules out the standard containers; here that only affects which element
/// comes next, and none is ever lost.
template <class T>
class PriorityQueue {
 public:
  /// Negative if the first element comes first.
  using Compare = std::function<int(const T&, const T&)>;

  explicit PriorityQueue(Compare compare) : compare_(std::move(compare)) {}

  bool empty() const { return !root_; }
  std::size_t length() const { return length(root_); }

  /// `x` goes behind the elements that compare equal to it. It is not added if it meets itself.
  void insert(T x) { insert(root_, std::move(x), Ties::Behind); }
  /// The same, but in front of them.
  void insert_top(T x) { insert(root_, std::move(x), Ties::InFront); }

  const T& top() const {
    if (empty()) throw Failure("Priority queue: tried to extract from an empty queue");
    return root_->element;
  }

  T extract() {
    T first = top();
    remove_top(root_);
    return first;
  }

  void remove_top() { extract(); }

  /// Removes every element that satisfies `unwanted`.
  void remove(const std::function<bool(const T&)>& unwanted) { remove(root_, unwanted); }

 private:
  struct Node;
  using Tree = std::unique_ptr<Node>;
  struct Node {
    T element;
    Tree left, right;
  };
  enum class Ties { Behind, InFront };

  static std::size_t length(const Tree& tree) {
    return tree ? 1 + length(tree->left) + length(tree->right) : 0;
  }

  void insert(Tree& tree, T x, Ties ties) {
    if (!tree) {
      tree = std::make_unique<Node>(Node{std::move(x), nullptr, nullptr});
      return;
    }
    const int order = compare_(x, tree->element);
    if (order == 0 && x == tree->element) return;
    if (order < 0 || (order == 0 && ties == Ties::InFront)) std::swap(x, tree->element);
    insert(tree->right, std::move(x), ties);
    std::swap(tree->left, tree->right);
  }

  void remove_top(Tree& tree) {
    if (!tree->left || !tree->right) {
      tree = std::move(tree->left ? tree->left : tree->right);
      return;
    }
    Tree& next = compare_(tree->left->element, tree->right->element) < 0 ? tree->left : tree->right;
    tree->element = next->element;
    remove_top(next);
  }

  void remove(Tree& tree, const std::function<bool(const T&)>& unwanted) {
    if (!tree) return;
    remove(tree->left, unwanted);
    remove(tree->right, unwanted);
    if (unwanted(tree->element)) remove_top(tree);
  }

  Compare compare_;
  Tree root_;
};

}  // namespace vanto::FenwaUtil
