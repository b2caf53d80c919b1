// What all parts of the shape analysis share: the decider that answers their questions, the
// counting of those questions, and the progress messages.
#pragma once

#include <functional>
#include <string_view>

#include "decision/cached_decider.h"
#include "fenwa/bf.h"
#include "form/form.h"

namespace vanto::FenwaUtil {

using DeciderInstance = CachedDecider::Make<Bf::t>;

/// A Boolean heap (`value`) and the function that says what it stands for (`formula_of`). The
/// decider keeps the function, so it must capture by value.
using Context = DeciderInstance::Context;

/// The one decider of the shape analysis, with its assumption filters registered.
DeciderInstance& decider();

/// The context of a question with no abstract state behind it.
Context no_context();

/// The account of one kind of question.
struct QueryStats {
  int calls = 0;
  int hits = 0;     ///< answered from a cache
  double time = 0;  ///< in seconds
};

/// Runs `ask`, which puts one question to `decider()`, and charges it to `stats` unless it throws.
bool measure(QueryStats& stats, const std::function<bool()>& ask);
bool measured_decide(QueryStats& stats, const Context& context, Form f);
bool measured_decide_fast(QueryStats& stats, const Context& context, Form f);

/// Does the built-in checker see that `a` implies `b`?
bool entails_synt(Form a, Form b);

/// Runs `work`, announced by its name in verbose mode and by " (b)" otherwise.
void phase(std::string_view name, const std::function<void()>& work);

}  // namespace vanto::FenwaUtil
