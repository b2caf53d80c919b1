// Formulas written as text. A text that does not parse fails the test.
#pragma once

#include <iosfwd>
#include <string_view>
#include <vector>

#include "form/sequent.h"

namespace vanto {
namespace test {

Form formula(std::string_view text);
Forms formulas(const std::vector<std::string_view>& texts);
Type type(std::string_view text);

/// From "[| a; b |] ==> g", "a ==> g" or "g"; the assumptions are taken as they are written.
Sequent sequent(std::string_view text);
Sequent sequent(const std::vector<std::string_view>& assumptions, std::string_view goal);

}  // namespace test

// How GoogleTest shows values in its reports.
void PrintTo(Ident name, std::ostream* out);
void PrintTo(Type t, std::ostream* out);
void PrintTo(const TypedIdent& v, std::ostream* out);
void PrintTo(Form f, std::ostream* out);
void PrintTo(const Sequent& s, std::ostream* out);

}  // namespace vanto
