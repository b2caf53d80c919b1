// The contract of a procedure, prepared for predicate abstraction.
#pragma once

#include "fenwa/program.h"
#include "fenwa/setup/vocabulary.h"

namespace vanto::FenwaInterface {

/// The formulas are translated, unless noted.
struct PreAndPost {
  /// Without the background and the candidates.
  Form precondition;
  Forms postcondition;
  /// What holds in every state: the heap is well formed, and the formals keep their values.
  Forms background;
  /// The tree and field constraints of the precondition, which a loop is expected to preserve.
  Forms loop_cands;
  /// Witnesses of the existential conjuncts of the precondition.
  TypedIdents pre_skolems;
  std::vector<FenwaProgram::Skolem> post_skolems;
  /// As the body assumes and asserts them, untranslated.
  Form concretized_pre, concretized_post;
};

/// The skolem constants join the vocabulary.
PreAndPost get_pre_and_post(const Subject& subject, Vocabulary& vocabulary);

}  // namespace vanto::FenwaInterface
