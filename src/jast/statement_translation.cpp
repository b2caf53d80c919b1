/*
 * Turns a tree of Java-level statements into one guarded command. `translate` dispatches on the
 * kind of statement, and the overloads call it again for nested statements, so results are built
 * from the inside out. A refused specification statement is warned of and then abandoned by
 * throwing `LeftOut`, which the nearest enclosing `translate` turns into a skip, so its neighbours
 * survive. A block is first offered to `proof_block`, because its opening statement may make the
 * whole block one proof command.
 */
#include "jast/statement_translation.h"

#include <algorithm>
#include <span>

#include "ast/command_builders.h"
#include "form/builders.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/type_builders.h"
#include "jast/heap_model.h"
#include "jast/jast_util.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/settings.h"

namespace vanto::Jast2ast {

using namespace AstUtil;
using namespace FormUtil;
using Ast::Command;
using Ast::Commands;
using Util::Words;

namespace {

using Statements = std::span<const Jast::Stmt>;

/// The statement if it is a basic one of kind `T`, or else null.
template <class T>
const T* as_basic(const Jast::Stmt& stmt) {
  // Two variants are nested here: the statement must hold a basic statement, and that one must
  // hold a `T`.
  const auto* basic = std::get_if<Jast::BasicStmt>(&stmt);
  return basic ? std::get_if<T>(basic) : nullptr;
}

/// Thrown past the translation of a statement that is refused, once it has been told of.
struct LeftOut {};

std::string label_of(const std::optional<Specs::AnnotForm>& annotated) {
  return annotated ? annotated->label : "";
}

std::optional<Specs::Written> written_of(const std::optional<Specs::AnnotForm>& annotated) {
  return annotated ? std::optional<Specs::Written>(*annotated) : std::nullopt;
}

/// The call, with the checks of its arguments before it and what is known of its result after it.
Ast::Seq checked_call(Ast::ProcCall call, const Jast::SimpleValues& args,
                      const std::optional<Jast::Lval>& result) {
  // The order matters: assertions about the arguments must hold before the call, while the
  // assumptions speak of the result variable and so make sense only once the call has set it.
  Commands commands;
  for (const Jast::SimpleValue& arg : args) {
    Util::append(commands, non_hidden_assertion(arg));
    call.args.push_back(c_simpval(arg));
  }
  // Set before the call is wrapped, and `call` is not moved from, because the result name is read
  // again below.
  if (result) call.result = c_lval(*result);
  commands.push_back(mkbasic(call));
  if (result) {
    Util::append(commands, local_assumption(*call.result, result->var.type));
    Util::append(commands, non_hidden_assumption(*call.result, result->var.type));
  }
  return Ast::Seq{std::move(commands)};
}

// Keeps references only, so the program, class and place must outlive it.
class StatementTranslator {
 public:
  StatementTranslator(const Jast::Program& program, const Jast::ClassDecl& cls,
                      const Util::Place& place)
      : program_(program), cls_(cls), place_(place) {}

  /// The statement, or a skip where it is refused: the gate after the phase then ends the run, or
  /// -resilient goes on without it.
  Command translate(const Jast::Stmt& stmt) const {
    try {
      return std::visit(*this, stmt);
    } catch (const LeftOut&) {
      // Only `LeftOut` is caught; other exceptions pass through and are not turned into a skip.
      return mk_skip();
    }
  }

  // Control flow

  Command operator()(const Jast::BasicStmt& stmt) const { return std::visit(*this, stmt); }

  Command operator()(const Jast::Block& block) const {
    // The emptiness test guards `front`. The opener is cut off and the rest is passed as the body.
    // If `proof_block` itself refuses, the exception leaves this overload too, so the whole block
    // becomes a skip.
    if (!block.stmts.empty()) {
      if (auto proof = proof_block(block.stmts.front(), Statements(block.stmts).subspan(1)))
        return std::move(*proof);
    }
    return mk_flat_seq(translate_all(block.stmts));
  }

  Command operator()(const Jast::If& stmt) const {
    // Both branches are translated, the else branch first, before this statement draws its own
    // program point. Reordering these lines would change the order in which points are drawn.
    Command else_branch = translate(*stmt.else_branch);
    Command then_branch = translate(*stmt.then_branch);
    return Ast::If{fresh_program_point(), c_simpval(stmt.condition), std::move(then_branch),
                   std::move(else_branch)};
  }

  Command operator()(const Jast::Choice& stmt) const {
    // Translated ahead of the first alternative, though listed after it in the command; swapping
    // them would change the order in which nested program points are drawn.
    const Command second = translate(*stmt.second);
    return Ast::Choice{{translate(*stmt.first), second}};
  }

  Command operator()(const Jast::Loop& loop) const {
    // `pre` and `post` are relative to the test: `before_test` goes ahead of the condition in the
    // command and the loop body behind it.
    Command post_body = translate(*loop.body);
    Command pre_body = translate(*loop.before_test);
    return Ast::Loop{fresh_program_point(), loop.invariant, std::move(pre_body),
                     c_simpval(loop.condition), std::move(post_body)};
  }

  Command operator()(const Jast::Return& stmt) const {
    if (!stmt.value) return Ast::Return{};
    // Callers assume that a result is not hidden.
    Commands commands = non_hidden_assertion(*stmt.value);
    commands.push_back(Ast::Return{c_simpval(*stmt.value)});
    // A value that needs no check gives a bare return instead of a sequence of one.
    return commands.size() == 1 ? commands.front() : Ast::Seq{std::move(commands)};
  }

  // Java statements

  Command operator()(const Jast::Skip&) const { return mk_skip(); }
  Command operator()(const Jast::Assign& s) const { return Ast::Seq{c_assign(cls_, s)}; }
  Command operator()(const Jast::FieldAssign& s) const { return Ast::Seq{c_field_assign(cls_, s)}; }
  Command operator()(const Jast::ArrayAssign& s) const { return Ast::Seq{c_array_assign(s)}; }
  Command operator()(const Jast::NewArrayStmt& s) const { return Ast::Seq{c_new_array(s)}; }

  Command operator()(const Jast::DynamicCall& call) const {
    const Form receiver = c_simpval(call.receiver);
    const Ident receiver_class = JastUtil::get_simpval_typ_name(call.receiver);
    // The method may be declared in another class than the receiver's own, and the call has to
    // name the module that declares it.
    const Ident module = JastUtil::find_declared_class_for(call.method, receiver_class, program_);
    // The null check comes before everything about the call. The receiver is then put in front of
    // the written arguments: `x.m(a)` becomes an assertion that `x` is not null, followed by a
    // call of `m` with `x` and `a`.
    return mk_flat_seq(
        {mk_assert(mk_neq(receiver, mk_null()), PrintForm::wr_form(receiver) + "_NotNullCheck"),
         checked_call({.module = module, .name = call.method, .args = {receiver}}, call.args,
                      call.result)});
  }

  Command operator()(const Jast::StaticCall& call) const {
    // Both conditions are needed: a call of a non-private method counts as external even within
    // its own class.
    const bool internal =
        call.class_name == cls_.name && JastUtil::is_private_method(cls_, call.method);
    return checked_call({.module = call.class_name, .name = call.method, .external = !internal},
                        call.args, call.result);
  }

  Command operator()(const Jast::ConstructorCall& call) const {
    // The allocation below needs a variable to hold the new object, so a call without one cannot
    // be translated.
    if (!call.result) Util::voice().fail("jast2ast.c_constructor_call: No constructor result");
    const Ident x = c_lval(*call.result);
    // Allocation must come first, since the later commands mention `x`. For `x = new C(a)` the
    // sequence allocates `x` and then calls the procedure `C` of module `C` with `x` and `a`.
    Commands commands{mkbasic(Ast::Alloc{{x}, call.class_name})};
    if (CmdLine::class_tokens)
      commands.push_back(expand_incorporate_no_check_op(cls_.name, mk_var(x)));
    // An implicit constructor has nothing to call, so the allocation, with any incorporation, is
    // the whole translation.
    if (!call.implicit) {
      Util::append(
          commands,
          checked_call({.module = call.class_name, .name = call.class_name, .args = {mk_var(x)}},
                       call.args, std::nullopt)
              .commands);
      // The constructor was called without a result, as `x` is passed in as an argument, so
      // `checked_call` added no assumption about it and it is added here.
      Util::append(commands, local_assumption(x, call.result->var.type));
    }
    return Ast::Seq{std::move(commands)};
  }

  // Specification statements

  Command operator()(const Specs::Assert& s) const { return mk_aassert(s); }
  Command operator()(const Specs::NoteThat& s) const { return mk_noteThat(s); }
  Command operator()(const Specs::Instantiate& s) const { return mk_instantiate(s.form, s.terms); }
  Command operator()(const Specs::Mp& s) const { return mkbasic(Ast::Mp{s.form, s.form.label}); }

  Command operator()(const Specs::Assume& s) const {
    return mkbasic(Ast::Assume{s.form, s.form.label});
  }

  Command operator()(const Specs::Split& s) const {
    return mkbasic(Ast::Split{s.form, s.form.label});
  }

  Command operator()(const Specs::Havoc& s) const {
    // Without a `suchThat` condition the label is empty and the condition absent.
    return mkbasic(
        Ast::Havoc{s.regions, label_of(s.such_that), written_of(s.such_that), s.ephemeral});
  }

  Command operator()(const Specs::Aassign& s) const {
    Command assign = assignment(s);
    // The builders receive only the formula, so the source place is put back afterwards. This
    // relies on every path of `assignment` yielding a `VarAssign`.
    assign.as<Ast::VarAssign>()->rhs.place = s.rhs.place;
    return assign;
  }

  /// The assignment of `s`, of a field or of a variable.
  Command assignment(const Specs::Aassign& s) const {
    Ident v;
    Form object;
    // The field pattern is tried first; what remains must be a bare variable. A successful match
    // fills `v` and, for a field, `object`.
    if (match(s.lhs, op(FieldRead, var(&v), &object)))
      return mk_field_update(v, object, s.rhs.formula);
    if (!match(s.lhs, var(&v)))
      leave_out("the left side of a ghost assignment is neither a variable nor a field");
    const auto declares_v = [&](const std::vector<Specs::AbstVarDecl>& specvars) {
      return std::ranges::find(specvars, v, &Specs::AbstVarDecl::name) != specvars.end();
    };
    // A bare name that the class declares only as an instance specification variable means that
    // field of `this`. If a static one has the same name, the static one wins, and any other name
    // is assigned as a plain variable.
    if (declares_v(cls_.instance_specvars) && !declares_v(cls_.static_specvars))
      return mk_field_update(v, this_form(), s.rhs.formula);
    return mk_assign(v, s.rhs.formula);
  }

  Command operator()(const Specs::Aoperation& s) const {
    // Handled apart from the other two operations because its argument must be the name of a
    // variable, not just any expression.
    if (s.name == Jast::track_name) {
      Ident specvar;
      if (!match_each(s.args, var(&specvar))) leave_out("Wrong arguments to track");
      return mkbasic(mk_track_specvar(specvar));
    }
    if (s.name != Jast::release_name && s.name != Jast::incorporate_name)
      leave_out("Unknown abstract operation {}", s.name);
    // Guards the access to `args[0]` below.
    if (s.args.size() != 1) leave_out("Wrong number of arguments to {}", s.name);
    const auto expand = s.name == Jast::release_name ? expand_release_op : expand_incorporate_op;
    return Ast::Seq{expand(cls_.name, s.args[0])};
  }

  // These only open blocks.
  Command operator()(const Specs::Proof&) const { misplaced(Words("Proof")); }
  // An opener gets here when it is not the first statement of a block, for example after another
  // statement. It alone becomes a skip; the statements after it are translated as ordinary ones.
  Command operator()(const Specs::PickAny&) const { misplaced(Words("PickAny")); }
  Command operator()(const Specs::PickWitness&) const { misplaced(Words("PickWitness")); }
  Command operator()(const Specs::Induct&) const { misplaced(Words("Induct")); }
  Command operator()(const Specs::Contradict&) const { misplaced(Words("Contradict")); }
  Command operator()(const Specs::Assuming&) const { misplaced(Words("Assuming")); }

 private:
  /// Warns of `problem` at the method, and leaves out the statement being translated.
  template <Util::Speakable... Args>
  [[noreturn]] void leave_out(fmt::format_string<const Args&...> problem,
                              const Args&... args) const {
    // The warning has to be given here, as `LeftOut` carries no message and its handler reports
    // nothing.
    Util::voice().warn(place_, problem, args...);
    throw LeftOut{};
  }

  [[noreturn]] void misplaced(const Words& construct) const {
    leave_out("unexpected '{}' in the middle of a block", construct);
  }

  Statements non_empty(const Words& construct, Statements body) const {
    if (body.empty()) leave_out("{} block is empty", construct);
    return body;
  }

  /// With proof statements ignored, the front end may have dropped every step that the user wrote.
  Statements proof_steps(const Words& construct, Statements body) const {
    return CmdLine::proof_statements ? non_empty(construct, body) : body;
  }

  const Specs::NoteThat& closing_note(const Words& construct, Statements body) const {
    // `non_empty` runs first, so `back` always has an element. The returned reference points into
    // the syntax tree, not to a copy.
    const auto* note = as_basic<Specs::NoteThat>(non_empty(construct, body).back());
    if (!note) leave_out("last statement in {} block should be noteThat", construct);
    return *note;
  }

  /// The closing note of a `pickWitness` holds outside the block, where there are no witnesses.
  void check_witnesses_stay_inside(const TypedIdents& witnesses, Statements body) const {
    const Form conclusion = closing_note(Words("PickWitness"), body).form.formula;
    // Only free occurrences count: with witness `x`, a conclusion `x = y` is refused, while one
    // that binds `x` by its own quantifier passes.
    const Idents escaping = Util::intersect(fv(conclusion), names_of(witnesses));
    if (escaping.empty()) return;
    leave_out("goal of last note in PickWitness block should not contain free occurrences of {}",
              Util::Quote(fmt::format("{}", fmt::join(escaping, ","))));
  }

  Commands translate_all(Statements stmts) const {
    return Util::map(stmts, [this](const Jast::Stmt& stmt) { return translate(stmt); });
  }

  Ast::Pick translate_pick(const auto& pick, Statements body) const {
    // The body is translated whole, closing note included, unlike in `Proof` and `Assuming`.
    return {pick.vars, written_of(pick.such_that), label_of(pick.such_that), translate_all(body)};
  }

  /// The proof statement that `opening` starts, if it starts one.
  std::optional<Command> proof_block(const Jast::Stmt& opening, Statements body) const {
    if (as_basic<Specs::Proof>(opening)) {
      const Specs::NoteThat& note = closing_note(Words("Proof"), body);
      // `closing_note` has already refused an empty body, so `size() - 1` cannot wrap around. Of
      // three statements, the first two become the steps and the third becomes the conclusion,
      // without being translated as a step itself.
      return Ast::Proof{translate_all(body.first(body.size() - 1)), mk_noted_form(note)};
    }
    if (const auto* s = as_basic<Specs::Assuming>(opening)) {
      const Specs::NoteThat& note = closing_note(Words("Assuming"), body);
      return Ast::Assuming{s->form, s->form.label, translate_all(body.first(body.size() - 1)),
                           mk_noted_form(note)};
    }
    if (const auto* s = as_basic<Specs::PickAny>(opening))
      return Ast::PickAny{translate_pick(*s, body)};
    if (const auto* s = as_basic<Specs::PickWitness>(opening)) {
      // Must come before the translation, and also makes sure that the block ends in a note.
      // `PickAny` has no such demand.
      check_witnesses_stay_inside(s->vars, body);
      return Ast::PickWitness{translate_pick(*s, body)};
    }
    if (const auto* s = as_basic<Specs::Induct>(opening)) {
      // No closing note is asked for here or in `Contradict`: the goal comes from the opener's own
      // formula.
      return Ast::Induct{s->form, s->var, s->form.label,
                         translate_all(proof_steps(Words("Induct"), body))};
    }
    if (const auto* s = as_basic<Specs::Contradict>(opening)) {
      return Ast::Contradict{s->form, s->form.label,
                             translate_all(proof_steps(Words("Contradict"), body))};
    }
    // No opener was found, so the caller translates the block as an ordinary sequence, first
    // statement included.
    return std::nullopt;
  }

  const Jast::Program& program_;
  const Jast::ClassDecl& cls_;
  /// Of the method, at which a refused statement is told, since statements hold no place.
  const Util::Place& place_;
};

}  // namespace

Command c_stmt(const Jast::Program& program, const Jast::ClassDecl& cls, const Util::Place& place,
               const Jast::Stmt& stmt) {
  // The translator lives only for this call, so the references it holds stay valid throughout.
  return StatementTranslator(program, cls, place).translate(stmt);
}

}  // namespace vanto::Jast2ast
