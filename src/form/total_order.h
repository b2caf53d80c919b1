// A total order on types and formulas, for use as keys. Every comparison answers -1, 0 or 1.
#pragma once

#include <map>
#include <set>

#include "form/form.h"

namespace vanto::LargeFormUtils {

/// Of two constant nodes. `Eq`, `And` and `Impl` equal their meta-level twins.
int compareConst(Form a, Form b);

/// Is the order of the operator's operands of no account?
bool isOpOverMultiset(ConstValue op);

/// Of the constructors of two type applications.
int compareSimpleType(Type a, Type b);
/// Of the normal forms.
int compareType(Type a, Type b);
int compareTypeList(const Types& as, const Types& bs);

/// Formulas compare equal if they differ only in bound names, in the order of multiset operands,
/// and in labels, one-operand connectives, `x..f` against `f x`, or `-(1)` against `-1`.
/// Annotations count.
int compareFormAux(Form f, Form g);

struct OrderedForm {
  bool operator()(Form f, Form g) const { return compareFormAux(f, g) < 0; }
};

struct OrderedType {
  bool operator()(Type a, Type b) const { return compareType(a, b) < 0; }
};

template <class T>
using FormMap = std::map<Form, T, OrderedForm>;
using FormSet = std::set<Form, OrderedForm>;

}  // namespace vanto::LargeFormUtils
