// What the desugaring of procedure bodies and that of free-standing commands have in common.
#pragma once

#include "ast/sast/calls.h"

namespace vanto::Sast {

class Desugarer {
 public:
  explicit Desugarer(const Site& site) : site_(site) {}
  virtual ~Desugarer() = default;

  virtual Ast::Command desugar(const Ast::Command& c);

 protected:
  virtual Ast::Command desugar_return(const Ast::Return& c) = 0;
  virtual Ast::Command desugar_proof(const Ast::Command& c) = 0;
  virtual void declare(const SavedCopy& saved) = 0;
  /// The step from the entry of a loop that changes `modified` to the top of any iteration.
  virtual Ast::Commands fast_forward(const Idents& modified) = 0;

  const Site site_;

 private:
  Ast::Commands desugar_all(const Ast::Commands& commands);
  Ast::Command desugar_cell(const Ast::Basic& cell);
  Ast::Command desugar_if(const Ast::If& c);
  Ast::Command desugar_loop(const Ast::Loop& loop);
};

}  // namespace vanto::Sast
