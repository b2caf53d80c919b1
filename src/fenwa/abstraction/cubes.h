// Abstraction by the decider: it is asked, for each short cube of predicates, whether the cube
// implies a formula.
#pragma once

#include <functional>
#include <set>
#include <vector>

#include "fenwa/abstraction/states.h"

namespace vanto::FenwaAbstraction {

inline constexpr int max_cube_length = 2;

/// The context in which to ask for a proof of the formula.
using ContextOf = std::function<Context(Form)>;

/// Given a cube that has just been extended by a literal of the predicate: is it to be left out?
using CubeTest = std::function<bool(const Bf::t&, const PredDecl&)>;

/// The cubes of exactly `length` literals, none if that is 0.
std::vector<Bf::t> build_cubes(const Preds& preds, const CubeTest& excluded, int length);

/// What single literals settle about a formula `f` and its counterpart `notf`.
struct ExcludeMap {
  /// The predicates that longer cubes need not mention.
  std::set<int> excluded;
  /// The cubes that imply the formula.
  Bf::t f_cubes;
  Bf::t notf_cubes;
  /// Where to look for more.
  Bf::t ge_f = Bf::top();
  Bf::t ge_notf = Bf::top();
  int max_length = 0;
};

/// One of `f` and `notf` must hold wherever the other does not. They may be implications with the
/// same premise.
ExcludeMap build_exclude_map(const Preds& preds, int max_length, const ContextOf& context_of,
                             Form f, Form notf);

/// With `FirstOnly`, only single literals are tried for the second formula.
enum class Sides { Both, FirstOnly };

/// The cubes that are proved to imply `f`, and those for `notf`; see `build_exclude_map`.
Update uabstract_form(const Preds& preds, const ContextOf& context_of, Form f, Form notf,
                      Sides sides = Sides::Both);

/// A heap that covers the states of the context in which `hypothesis` and `f` hold.
Heap alpha(const Preds& preds, const Context& context, Form hypothesis, Form f);

}  // namespace vanto::FenwaAbstraction
