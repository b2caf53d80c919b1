// Checks on the shape of operands. Those that answer nothing throw `Failure` if they are not met.
#pragma once

#include "analyses/instantiation/maps.h"

namespace vanto::Static {

/// `f` must be the array state.
void check_arrSt(Form f);
void check_var_or_const(Form f);
void check_prim_id(const Maps& maps, Ident x);
void check_set_id(const Maps& maps, Ident x);
/// `f` must be a constant or a variable that holds no object.
void check_prim_form(const Maps& maps, Form f);

bool not_arrSt(Ident x);
/// Is it an operator of arithmetic or a comparison of numbers?
bool is_prim_op(ConstValue c);

}  // namespace vanto::Static
