// The predicates of the specification variables that a procedure mentions.
#pragma once

#include "fenwa/predicates.h"
#include "fenwa/setup/vocabulary.h"

namespace vanto::FenwaInterface {

/// A term to track, and the name that its predicate is to have.
struct Candidate {
  Form term;
  Ident name;
};

/// The defined sets of objects in the untranslated formula `f`, their pre-state copies, and the
/// pre-state value of each other set whose cardinality `f` takes.
std::vector<Candidate> get_candidates(const Vocabulary& vocabulary, Form f);

/// The predicates of the candidates and of the sets from which they are defined. One for the
/// pre-state comes with its current counterpart.
FenwaPred::Preds collect_preds(Vocabulary& vocabulary, const std::vector<Candidate>& candidates);

/// The predicates that `track(x)` asks for. Warns at `where`, the place of the procedure that asks,
/// and gives none unless `x` is defined.
FenwaPred::Preds tracked_preds(Vocabulary& vocabulary, Ident x, const Util::Place& where);

/// The predicates of the atoms that speak only of the pre-state in the translated formula `post`.
FenwaPred::Preds collect_old_preds(const Vocabulary& vocabulary, const Idents& skolems, Form post);

}  // namespace vanto::FenwaInterface
