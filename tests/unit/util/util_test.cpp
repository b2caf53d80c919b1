/*
 * Checks the string, list, option, message, command-line, file and name-table helpers of vanto,
 * mostly by comparing exact results. Calls that print run inside output_of, which hands back the
 * text they produced, so wording and line ends are part of what is checked. Settings, debug
 * selection and the current voice are shared by the whole process, so tests that change settings
 * go through a SettingsGuard or a ScopedValue, and a Voice lives only as long as its block. File
 * tests mostly work in a scratch directory and build there the links and permissions they need.
 */
#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>

#include "support/output.h"
#include "support/program.h"
#include "support/settings.h"
#include "util/command_line.h"
#include "util/debug.h"
#include "util/files.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/name_table.h"
#include "util/scratch_files.h"
#include "util/strings.h"

namespace vanto::Util {
namespace {

using test::output_of;
using test::SettingsGuard;
using testing::ElementsAre;
using testing::EndsWith;
using testing::MatchesRegex;
using Texts = std::vector<std::string>;

TEST(Strings, SplittingDropsOnlyAnEmptyFirstAndLastPart) {
  // Two dots make three empty parts; the first and the last go and the middle one stays, hence one
  // empty string. In "a.." only the last of "a", "" and "" is dropped.
  const std::pair<const char*, Texts> cases[] = {
      {"", {}},          {".", {}}, {"..", {""}}, {".a.b.", {"a", "b"}}, {"a..b", {"a", "", "b"}},
      {"a..", {"a", ""}}};
  for (const auto& [text, parts] : cases) EXPECT_EQ(split_by(".", text), parts) << text;
}

TEST(Strings, Integers) {
  // The sign comes before the base prefix, and a leading zero does not mean octal: "010" is ten.
  const std::pair<const char*, int> good[] = {{"-5", -5}, {"0x10", 16}, {"-0B11", -3}, {"010", 10}};
  for (const auto& [text, value] : good) EXPECT_EQ(parse_int(text), value) << text;
  // The last text is 2^32 + 1, which would come out as 1 if it were cut to 32 bits; a value out of
  // range must give no result. A space or a trailing letter also refuses the whole text.
  for (const char* text : {"", "-", "--1", "0x", "0x-1", "1s", " 1", "4294967297"}) {
    EXPECT_EQ(parse_int(text), std::nullopt) << text;
  }
}

TEST(Strings, Escapes) {
  EXPECT_EQ(printed_form(Failure("a \"b\"\n\\\x01")), R"(Failure("a \"b\"\n\\\001"))");
  // The two backslashes are not folded into one followed by a plain t. The first stays and the
  // second joins the t, which gives a, newline, backslash, tab.
  EXPECT_EQ(unescaped(R"(a\n\\t)"), "a\n\\\t");
  // An unknown escape on its own comes back unchanged, but after a known one, as in the next
  // check, it throws.
  EXPECT_EQ(unescaped(R"(\x)"), R"(\x)");
  EXPECT_THROW(unescaped(R"(\n\x)"), BadString);
}

TEST(Strings, WhatATerminalWouldTakeForACommandIsEscaped) {
  // Some literals are split because a hex escape takes in every hex digit that follows, so "\x07"
  // and "b" written together would be one escape. A carriage return passes only before a newline.
  // A backslash is itself escaped only where an x follows, so text that merely spells an escape
  // cannot be mistaken for an escaped byte.
  const std::pair<const char*, const char*> cases[] = {
      {"a\x1b]0;title\x07"
       "b",
       R"(a\x1b]0;title\x07b)"},
      {"\x1b[2J\b\x7f", R"(\x1b[2J\x08\x7f)"},
      {"lines\r\nand\ttabs\n", "lines\r\nand\ttabs\n"},
      {"over\rwritten", R"(over\x0dwritten)"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
      // The second set of controls, a byte that begins no character, a character cut short, an
      // overlong slash and a surrogate.
      {"\xc2\x9b"
       "2J",
       R"(\xc2\x9b2J)"},
      {"\xff\x80", R"(\xff\x80)"},
      {"\xe2\x82", R"(\xe2\x82)"},
      {"\xc0\xaf", R"(\xc0\xaf)"},
      {"\xed\xa0\x80", R"(\xed\xa0\x80)"},
      // A backslash that the text holds, as where a user wrote what stands for an escape.
      {R"(\x1b \<forall> \\x)", R"(\x5cx1b \<forall> \\x5cx)"},
      {"\\\x1b\\", R"(\\x1b\)"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(printable(text), shown) << shown;
  EXPECT_EQ(output_of([] { voice().warn_unplaced("{}", Quote("\x1b]2;x\x07")); }),
            "*** Warning: \\x1b]2;x\\x07\n");
}

TEST(Strings, AQuoteIsCutToTheLimitAndSaysHowMuchItLeftOut) {
  const auto quote = [](std::string_view text) { return std::string(Quote(text).words()); };
  // Letters that leave room for so many characters more within the limit.
  const auto letters_before = [](std::size_t characters) {
    // With room for two characters, two accented letters fit though they take four bytes.
    return std::string(quote_limit - characters, 'a');
  };
  EXPECT_EQ(quote(letters_before(0)), letters_before(0));
  EXPECT_EQ(quote(letters_before(0) + "d"), letters_before(0) + "... (1 more character)");
  // Characters, not bytes: none is cut in two, and an escaped one counts once.
  EXPECT_EQ(quote(letters_before(2) + "\xc3\xa9\xc3\xa9\x1b\xc3\xa9"),
            letters_before(2) + "\xc3\xa9\xc3\xa9... (2 more characters)");
  // The words still hold the raw escape byte, which uses one place; x takes the other, so y and z
  // are the two left out.
  EXPECT_EQ(quote(letters_before(2) + "\x1bxyz"),
            letters_before(2) + "\x1bx... (2 more characters)");
  // Escaped once, on the way to the terminal, so that the escape of a byte shows as one.
  EXPECT_EQ(output_of([&] { voice().warn_unplaced("{}", Quote(letters_before(3) + "\x1b\\x1b")); }),
            "*** Warning: " + letters_before(3) +
                R"(\x1b\x5cx... (2 more characters))"
                "\n");

  const std::string marked = std::string(1000, 'a') + "<*>" + std::string(1000, 'b');
  // The window opens 250 characters before the given position and holds 500: 250 + 3 + 247. With
  // 750 cut in front and 753 behind, the sum is the full 2003.
  EXPECT_EQ(Quote::around(marked, 1000).words(),
            "(750 characters before) ..." + std::string(250, 'a') + "<*>" + std::string(247, 'b') +
                "... (753 more characters)");
  // Position 250 less 250 is the very start, so nothing is cut in front and 2003 - 500 = 1503
  // remain.
  EXPECT_EQ(Quote::around(marked, quote_limit / 2).words(),
            std::string(quote_limit, 'a') + "... (1503 more characters)");
  std::string accents;
  for (int i = 0; i < 300; ++i) accents += "\xc3\xa9";
  // Positions are bytes. 253 - 250 = 3 falls inside the second two-byte letter, so the window
  // moves back to byte 2 and one letter is left out. The other 299 are within the limit, so
  // nothing is cut behind.
  EXPECT_EQ(Quote::around(accents, quote_limit / 2 + 3).words(),
            "(1 character before) ..." + accents.substr(2));
}

TEST(Lists, ResultsComeInTheDocumentedOrder) {
  const std::vector list{1, 2, 1, 3, 2};
  // The last copy of each element is kept, whereas remove_dups_assoc below keeps the first pair
  // for a key.
  EXPECT_THAT(remove_dups(list), ElementsAre(1, 3, 2));
  EXPECT_THAT(find_dups(list), ElementsAre(1, 2));
  // Elements of the first list that also occur in the second are dropped, then the second follows;
  // the repeated 1 survives.
  EXPECT_THAT(union_of(list, {2, 4}), ElementsAre(1, 1, 3, 2, 4));
  // set_add puts 4 in front, and set_remove takes out only the first 1.
  EXPECT_THAT(set_remove(1, set_add(4, list)), ElementsAre(4, 2, 1, 3, 2));
  // Folding from the right gives 3 - 2 = 1, 1 - 1 = 0, 2 - 0 = 2 and 1 - 2 = -1.
  EXPECT_EQ(fold_right1pair(std::minus(), list), 1 - (2 - (1 - (3 - 2))));

  using Pairs = std::vector<std::pair<char, int>>;
  const Pairs pairs{{'j', 5}, {'k', 7}, {'j', 6}};
  EXPECT_EQ(remove_dups_assoc(pairs), (Pairs{{'j', 5}, {'k', 7}}));
  // The changed pair moves to the front; the others keep their order, including both with key j.
  EXPECT_EQ(assoc_replace('k', std::negate(), 0, pairs), (Pairs{{'k', -7}, {'j', 5}, {'j', 6}}));
  EXPECT_THROW(must_remove('z', pairs), NotFound);
}

TEST(OptionMaps, ReadingAndPrinting) {
  // Colons at either end are ignored. The later a=2 replaces the bare a, and the printed order
  // puts the newest key, c, first.
  const Common::Options options = Common::options_of_string(":a:b=no:a=2:c=:");
  EXPECT_EQ(Common::string_of_options(options), "c=:b=no:a=2");
  EXPECT_TRUE(Common::flag_positive(options, "c"));
  EXPECT_FALSE(Common::flag_positive(options, "b"));
  // An empty option between two others and a second equals sign are errors, not skipped.
  for (const char* text : {"a::b", "a=b=c", "a==b"}) {
    EXPECT_THROW(Common::options_of_string(text), Failure) << text;
  }
}

TEST(Messages, TheGateStopsAPhaseThatWarnedOrCountsWhatResilienceIgnores) {
  Voice voice;
  const auto phase = [&] {
    voice.warn_unplaced("w");
    voice.fail_if_warned("FIRST");
    voice.fail_if_warned("SECOND");
  };
  // The first gate throws, so SECOND is never reached, and the warning stays counted afterwards.
  EXPECT_EQ(output_of([&] { EXPECT_THROW(phase(), Failure); }),
            "*** Warning: w\n *** FIRST\n     Vanto failed due to warnings in this phase; use "
            "-resilient option to ignore them\nThere were 1 warnings.\n");
  EXPECT_EQ(voice.warnings(), 1);
  Voice run;
  const auto resilient_phase = [&] {
    run.warn_unplaced("w");
    run.fail_if_warned("FIRST");
    run.fail_if_warned("SECOND");
  };
  // Resilience must come on only here, since the phase above is expected to throw.
  const ScopedValue go_on(resilient, true);
  const std::string unsound =
      "Vanto results are unsound due to selected verification parameters.\n";
  // The first gate moves the warning to the ignored count, so the second finds none and prints
  // nothing. The next run repeats the gate line but not the unsoundness notice, and the ignored
  // count reaches 2.
  EXPECT_EQ(output_of(resilient_phase), "*** Warning: w\n *** FIRST\n" + unsound);
  EXPECT_EQ(output_of(resilient_phase), "*** Warning: w\n *** FIRST\n");
  EXPECT_EQ(run.ignored_warnings(), 2);
  EXPECT_EQ(run.warnings(), 0);
}

// What another hand wrote enters a message only as a quote, so none can reach the user raw or
// whole.
static_assert(Speakable<Quote> && Speakable<Ident> && Speakable<Words> && Speakable<int>);
static_assert(!Speakable<std::string> && !Speakable<std::string_view> && !Speakable<const char*>);

TEST(Messages, AVoiceCountsWhatItIsToldWhileItSpeaksForTheRun) {
  Voice& run = voice();
  const int before = run.warnings();
  {
    // Constructing a Voice makes it the one that voice() returns. The block must end before the
    // last checks, which expect the earlier voice back with its count untouched.
    Voice test;
    EXPECT_EQ(&voice(), &test);
    const std::string told = output_of([&] {
      test.warn(Place{Ident("F.java"), 4}, "the field {} is {}", Ident("f"), Quote("gone"));
      test.note(Place{Ident("F.java"), 5}, "{} more", 1);
    });
    EXPECT_EQ(told,
              "*** Warning: file F.java, line 4: the field f is gone\n"
              "Note: file F.java, line 5: 1 more\n");
    EXPECT_EQ(test.warnings(), 1);
  }
  EXPECT_EQ(&voice(), &run);
  EXPECT_EQ(run.warnings(), before);
}

TEST(Messages, DebugOutputIsSelectedByLevelAndModuleAndBuiltOnlyIfShown) {
  const SettingsGuard guard(Debug::debug_level, Debug::debug_bits);
  // Throws if it is ever called, so a message built but not shown would fail the test.
  const auto never = []() -> std::string { throw Failure("built"); };
  const auto messages = [&] {
    constexpr auto sast = Debug::register_debug_module("Sast");
    Debug::debug_msg(sast, "a");
    Debug::debug_lmsg(sast, 2, [] { return "b"; });
    Debug::debug_lmsg(sast, 3, never);
    Debug::debug_lmsg(Debug::register_debug_module("Mona"), 0, never);
    voice().msg(never);
  };
  // Module names are case-sensitive: "mona" is reported as unknown while Sast is still selected,
  // so the level 0 message for Mona stays unbuilt.
  EXPECT_EQ(output_of([] { Debug::set_debug_modules("mona,Sast"); }),
            "debugmodules option mona not found\n");
  EXPECT_EQ(output_of(messages), "a");
  // Level 2 lets the second message through, with dots before it; the one at level 3 is still held
  // back.
  Debug::set_debug_level(2);
  EXPECT_EQ(output_of(messages), "a...b");
}

TEST(CommandLine, ValuesReachTheSettings) {
  using namespace CmdLine;
  const SettingsGuard guard(java_files, methods, timeout, infer, infer_minimize, infer_timeout,
                            interpret, used_provers, caching);
  const Common::OptionSpec isa_takes[] = {{"Save", Common::OptionValue::Flag},
                                          {"TimeOut", Common::OptionValue::Count}};
  // The -usedp option takes several provers, so z3 is not read as a Java file. Files and provers
  // end up in reverse order of mention, while methods keep theirs, and ".C.d" loses its leading
  // dot.
  process({"vanto", "A.java", "-method", "A.b", "-method", ".C.d", "-timeout", "0", "-interpret",
           "-infer", "TimeOut=60:Minimize", "-nocaching", "B.java", "-usedp", "isa:TimeOut=30:Save",
           "z3"},
          {.provers = {{"z3"}, {"isa", isa_takes}}});
  EXPECT_THAT(java_files, ElementsAre("B.java", "A.java"));
  EXPECT_THAT(get_task().methods, ElementsAre(Common::Member{"A", "b"}, Common::Member{"C", "d"}));
  EXPECT_EQ(timeout, 0);
  // The TimeOut inside -infer sets its own value and leaves the general timeout at 0.
  EXPECT_EQ(infer_timeout, 60);
  EXPECT_TRUE(infer && infer_minimize && !interpret && !caching);
  EXPECT_THAT(used_provers,
              ElementsAre(UsedProver{"z3"}, UsedProver{"isa", {{"TimeOut", "30"}, {"Save", ""}}}));
}

TEST(Files, TemporaryFilesAreNewOrTheCallFails) {
  const std::string path = new_temporary_file("vc").path();
  EXPECT_THAT(path, MatchesRegex(".*/vc[0-9a-f]{6}"));
  EXPECT_EQ(read_file(path), "");
  EXPECT_NE(new_temporary_file("vc").path(), path);
  // Set last, because the calls above need a usable directory; the failure must surface as an
  // exception.
  const test::ScopedEnvironment nowhere("TMPDIR", "/nonexistent");
  EXPECT_THROW(new_temporary_file("vc"), SystemError);
}

TEST(Files, WritingNeverLosesTextSilently) {
  // On Linux this device opens normally but refuses written data for lack of space, so the error
  // shows up only on writing or closing.
  EXPECT_THROW(write_file("/dev/full", "text"), SystemError);
  const test::ScratchDirectory directory;
  const std::string path = directory.write("file", "old");
  EXPECT_THROW(write_new_file(path, "new"), SystemError);
  EXPECT_EQ(read_file(path), "old");
  replace_file(path, "new");
  EXPECT_EQ(read_file(path), "new");
  // Reading a missing file here does not throw; it prints a message and carries on.
  EXPECT_THAT(output_of([&] { string_of_file(path + "x"); }),
              EndsWith("assuming empty content.\n"));
}

TEST(Files, WritesWhereTheUsersOwnLinksLead) {
  namespace fs = std::filesystem;
  const test::ScratchDirectory directory;
  fs::create_directory(directory.path("sub"));
  fs::create_directory_symlink("sub", directory.path("near"));
  fs::create_directory_symlink(directory.path("sub") + "/", directory.path("far"));
  // At first the target does not exist, so writing through again and chain has to create sub/made.
  // The ".." applies after near has been followed to sub.
  fs::create_symlink("near/../sub/made", directory.path("chain"));
  fs::create_symlink("chain", directory.path("again"));
  for (const char* name : {"near/a", "far/b", "again", "./near/../far/./c"}) {
    write_file(directory.path(name), name);
    EXPECT_EQ(read_file(directory.path(name)), name);
  }
  EXPECT_EQ(read_file(directory.path("sub/made")), "again");
  // This is the file written above as near/a, since both links lead to sub.
  replace_file(directory.path("far/a"), "replaced");
  EXPECT_EQ(read_file(directory.path("sub/a")), "replaced");
  EXPECT_TRUE(fs::is_symlink(directory.path("near")));
  // A name that is taken, even by a link, is not made anew.
  EXPECT_THROW(write_new_file(directory.path("again"), "new"), SystemError);
  EXPECT_THROW(write_file(directory.path("near"), "text"), SystemError);
}

TEST(Files, WhereOthersMayWriteTheDirectoryNoNameIsTakenOnTrust) {
  namespace fs = std::filesystem;
  struct Case {
    fs::perms mode;
    bool own_link;     ///< a link of the user's own is followed
    bool second_name;  ///< a file, or a link, with a second name is written
  };
  // Whoever may add names to a directory, sticky or not, may rename a link of the user's there
  // from any directory that he may write.
  const Case cases[] = {{fs::perms(0755), true, true},
                        {fs::perms(01777), false, false},
                        {fs::perms(0777), false, false}};
  for (const Case& c : cases) {
    const test::ScratchDirectory scratch;
    const std::string directory = scratch.path("d");
    fs::create_directory(directory);
    // Set explicitly because the mode of a newly created directory is subject to the umask.
    fs::permissions(directory, c.mode);
    const std::string file = scratch.write("file", "old");
    fs::create_symlink(file, directory + "/link");
    fs::create_hard_link(file, directory + "/twin");
    fs::create_symlink(scratch.path("other"), directory + "/linked");
    // On Linux link() names the symbolic link itself, not its target, so twin-link is a link with
    // two names.
    ASSERT_EQ(::link((directory + "/linked").c_str(), (directory + "/twin-link").c_str()), 0);
    const auto written = [](const std::string& path) {
      try {
        write_file(path, "new");
        return true;
      } catch (const SystemError&) {
        return false;
      }
    };
    // The mode is printed in decimal on failure: 493 is 0755, 1023 is 01777 and 511 is 0777.
    EXPECT_EQ(written(directory + "/link"), c.own_link) << int(c.mode);
    EXPECT_EQ(written(directory + "/twin"), c.second_name) << int(c.mode);
    EXPECT_EQ(written(directory + "/twin-link"), c.second_name) << int(c.mode);
    // The link and the twin both lead to this file, so one successful write is enough to change
    // it.
    EXPECT_EQ(read_file(file), c.own_link || c.second_name ? "new" : "old") << int(c.mode);
  }
}

TEST(NameTable, NoTwoSymbolsAreSpelledAlike) {
  using enum NameTable::Initial;
  NameTable table({"null"});
  // All cases share one table, so their order matters. N first takes n_1 because n is in use,
  // which pushes the symbol really named n_1 to n_1_1. A role makes a separate symbol, hence n_2,
  // but the usual spelling does not: N without it gets n_1 again. The name null is reserved from
  // the start.
  const std::pair<NameTable::Symbol, const char*> cases[] = {
      {{.name = "n"}, "n"},
      {{.name = "N", .usual = "n"}, "n_1"},
      {{.name = "n_1"}, "n_1_1"},
      {{.name = "n", .role = "sort"}, "n_2"},
      {{.name = "N"}, "n_1"},
      {{.name = "null"}, "null_1"},
      {{.name = "A.b"}, "A_b"},
      {{.name = "A$b"}, "A_b_1"},
      {{.name = "_c", .initial = Lowercase}, "x__c"},
      {{.name = "v", .initial = Uppercase}, "X_v"},
  };
  for (const auto& [symbol, spelling] : cases) {
    EXPECT_EQ(table.spell(symbol), spelling);
    EXPECT_EQ(table.name_of(spelling), symbol.name);
  }
}

}  // namespace
}  // namespace vanto::Util
