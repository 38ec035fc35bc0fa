// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/termentry.h"

#include "model/formulatext.h"
#include "model/imageindex.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using model::kPromptA;
using model::kPromptB;
using model::kPromptConstant;
using model::Term;
using model::TermKind;
using Outcome = model::TermEntryResult::Outcome;

// Runs model::enterTerm against scripted answers and checks what each entry leaves behind: the
// outcome, the formula text, the questions asked, the committed terms and the pending slot. The
// tests pass an Entry to enter, which builds a ScriptedUser, hands its ask function to enterTerm
// and copies out the noted prompts. The caller owns the TermList, so a test can chain entries on
// one list or start each case with a fresh one. The formula is not kept in the list: it goes in as
// text and comes back in the result.
const std::vector<std::string> kAskAB = {std::string(kPromptA), std::string(kPromptB)};
const std::vector<std::string> kAskConstant = {std::string(kPromptConstant)};

// Plays the user: answers from a script, in order, and notes every question.
class ScriptedUser
{
public:
    explicit ScriptedUser(std::vector<std::string> answers)
        : m_answers(answers.begin(), answers.end())
    {}

    // The returned function captures this, so the ScriptedUser must outlive every call of it. In
    // enter the user is a local that lasts until enterTerm has returned.
    model::AskFunction ask()
    {
        return [this](std::string_view prompt) {
            m_prompts.emplace_back(prompt);
            // A question past the end of the script is recorded as a failure but still gets an
            // empty answer, because front() on an empty deque is undefined and the entry has to
            // finish.
            if (m_answers.empty()) {
                ADD_FAILURE() << "unexpected question " << prompt;
                return std::string();
            }
            std::string answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        };
    }

    const std::vector<std::string> &prompts() const { return m_prompts; }

private:
    std::deque<std::string> m_answers;
    std::vector<std::string> m_prompts;
};

// The answers stand in the order of the questions. A constant takes one and the other kinds take
// two, fewer where an answer is expected to end the entry early.
struct Entry {
    TermKind kind;
    std::vector<std::string> answers;
};

// Answers left over in the script are not reported here. A test that cares about a question too
// few has to pass prompts and compare them. The prompts are copied out whatever the outcome, so
// refused entries can be checked too.
model::TermEntryResult enter(model::TermList &terms, const Entry &entry,
                             std::string_view formula = model::kEmptyFormula,
                             std::vector<std::string> *prompts = nullptr)
{
    ScriptedUser user(entry.answers);
    auto result = model::enterTerm(terms, entry.kind, formula, user.ask());
    if (prompts)
        *prompts = user.prompts();
    return result;
}

TEST(TermEntry, BuildsTheFormulaTermByTerm)
{
    // Each row builds on the one before, so its formula holds all earlier terms. A positive number
    // is written with a leading space and a negative one with its sign, hence "+-5" for the third
    // row. A factor or exponent of 1 is left out of a power: 2, 1 gives " 2x" and 1, 3 gives "x^
    // 3". A constant is committed with 1 as its second value.
    const struct {
        Entry entry;
        Term committed;
        std::string formula;
    } steps[] = {
        {{TermKind::Power, {"2", "1"}}, {TermKind::Power, 2, 1}, "y= 2x"},
        {{TermKind::Exponential, {"3", "2"}}, {TermKind::Exponential, 3, 2}, "y= 2x+ 3* 2^x"},
        {{TermKind::Constant, {"-5"}}, {TermKind::Constant, -5, 1}, "y= 2x+ 3* 2^x+-5"},
        {{TermKind::Power, {"1", "3"}}, {TermKind::Power, 1, 3}, "y= 2x+ 3* 2^x+-5+x^ 3"},
    };
    model::TermList terms;
    std::string formula(model::kEmptyFormula);
    std::vector<Term> expectedTerms;
    for (const auto &step : steps) {
        SCOPED_TRACE(step.formula);
        std::vector<std::string> prompts;
        const auto result = enter(terms, step.entry, formula, &prompts);
        EXPECT_EQ(result.outcome, Outcome::Accepted);
        EXPECT_EQ(result.formula, step.formula);
        EXPECT_EQ(prompts, step.entry.kind == TermKind::Constant ? kAskConstant : kAskAB);
        expectedTerms.push_back(step.committed);
        EXPECT_EQ(std::vector<Term>(terms.committed().begin(), terms.committed().end()),
                  expectedTerms);
        // An accepted entry resets the slot to a default Term, so nothing of it can leak into the
        // next one.
        EXPECT_EQ(terms.pending(), Term{});
        // The text has to be carried over by hand, while terms grows by itself. Without this line
        // each step would extend the empty formula again.
        formula = result.formula;
    }
}

TEST(TermEntry, WritesSingleTermsAfterTheEmptyFormula)
{
    // Only a factor of exactly 1 disappears; -1 is written out, as in "y=-1x^ 2". An exponential
    // always shows its base, so -1 and 1 give "y=-1* 1^x".
    const struct {
        Entry entry;
        Term term;
        std::string formula;
    } cases[] = {
        {{TermKind::Power, {"-1", "2"}}, {TermKind::Power, -1, 2}, "y=-1x^ 2"},
        {{TermKind::Power, {"1", "1"}}, {TermKind::Power, 1, 1}, "y=x"},
        {{TermKind::Power, {"1", "-1"}}, {TermKind::Power, 1, -1}, "y=x^-1"},
        {{TermKind::Exponential, {"1", "2"}}, {TermKind::Exponential, 1, 2}, "y= 2^x"},
        {{TermKind::Exponential, {"-1", "1"}}, {TermKind::Exponential, -1, 1}, "y=-1* 1^x"},
        {{TermKind::Constant, {"4"}}, {TermKind::Constant, 4, 1}, "y= 4"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.formula);
        // The text is checked once straight from extendedFormula and below through a whole entry,
        // which tells a fault in the wording from one in the entry.
        EXPECT_EQ(model::extendedFormula(model::kEmptyFormula, c.term), c.formula);
        model::TermList terms;
        const auto result = enter(terms, c.entry);
        EXPECT_EQ(result.outcome, Outcome::Accepted);
        EXPECT_EQ(result.formula, c.formula);
        // This must be an ASSERT, since reading element 0 of an empty list would be undefined.
        ASSERT_EQ(terms.committed().size(), 1u);
        EXPECT_EQ(terms.committed()[0], c.term);
    }
}

TEST(TermEntry, WritesTheKindBeforeAnyQuestion)
{
    for (const TermKind kind : {TermKind::Power, TermKind::Exponential, TermKind::Constant}) {
        SCOPED_TRACE(static_cast<int>(kind));
        model::TermList terms;
        // A different kind first, so that a stale slot would show.
        terms.pending().kind = kind == TermKind::Constant ? TermKind::Power : TermKind::Constant;
        std::vector<TermKind> kindsSeen;
        // The callback looks into the list while enterTerm is still running, so it sees the slot
        // as it is at the moment of each question. The answer "1" is valid for every prompt and
        // lets the entry run to its end.
        model::enterTerm(terms, kind, model::kEmptyFormula, [&](std::string_view) {
            kindsSeen.push_back(terms.pending().kind);
            return std::string("1");
        });
        ASSERT_FALSE(kindsSeen.empty());
        EXPECT_EQ(kindsSeen.front(), kind);
    }
}

// Entries that are refused, with what they leave in the pending slot.
TEST(TermEntry, RefusesZeroValuesAndKeepsThemPending)
{
    // A zero or cancelled first value does not end the entry: the second question still comes, and
    // both values stay in the slot. "0.4" counts as zero because it is rounded before the check.
    // For a constant the second value is 1 although nobody was asked for it.
    const struct {
        std::string name;
        Entry entry;
        std::vector<std::string> prompts;
        Term pending;
    } cases[] = {
        {"cancelled a still asks b", {TermKind::Power, {"", "3"}}, kAskAB, {TermKind::Power, 0, 3}},
        {"a 0, b 1", {TermKind::Power, {"0", "1"}}, kAskAB, {TermKind::Power, 0, 1}},
        {"a 0, b 32767", {TermKind::Exponential, {"0", "32767"}}, kAskAB,
         {TermKind::Exponential, 0, 32767}},
        {"a 0, b -32768", {TermKind::Power, {"0.4", "-32768"}}, kAskAB,
         {TermKind::Power, 0, -32768}},
        {"b 0", {TermKind::Exponential, {"5", "0"}}, kAskAB, {TermKind::Exponential, 5, 0}},
        {"cancelled b", {TermKind::Power, {"7", ""}}, kAskAB, {TermKind::Power, 7, 0}},
        {"constant 0", {TermKind::Constant, {"0"}}, kAskConstant, {TermKind::Constant, 0, 1}},
        {"cancelled constant", {TermKind::Constant, {""}}, kAskConstant,
         {TermKind::Constant, 0, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        model::TermList terms;
        std::vector<std::string> prompts;
        const auto result = enter(terms, c.entry, "y= 2x", &prompts);
        EXPECT_EQ(result.outcome, Outcome::NotAccepted);
        EXPECT_EQ(result.formula, "y= 2x");
        EXPECT_EQ(prompts, c.prompts);
        EXPECT_TRUE(terms.committed().empty());
        EXPECT_EQ(terms.pending(), c.pending);
    }
}

TEST(TermEntry, RoundsAnswersToTheNearestEvenInteger)
{
    // Ties go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4 and -2.5 becomes -2. "&HFFFF" is
    // read as a signed 16-bit number and gives -1, and "1e1" gives 10.
    const struct {
        std::string a, b;
        Term stored;
    } cases[] = {
        {"2.5", "3.5", {TermKind::Power, 2, 4}},
        {"-2.5", "1.4999", {TermKind::Power, -2, 1}},
        {"&HFFFF", "1e1", {TermKind::Power, -1, 10}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.a + " " + c.b);
        model::TermList terms;
        const auto result = enter(terms, {TermKind::Power, {c.a, c.b}});
        EXPECT_EQ(result.outcome, Outcome::Accepted);
        ASSERT_EQ(terms.committed().size(), 1u);
        EXPECT_EQ(terms.committed()[0], c.stored);
    }
}

TEST(TermEntry, AcceptsLargeFactorsWhoseProductOverflows16Bits)
{
    // 256 * 256 is 65536, whose low 16 bits are all zero. A zero check made on a 16-bit product
    // would refuse this entry, though neither value is zero.
    model::TermList terms;
    const auto result = enter(terms, {TermKind::Power, {"256", "256"}});
    EXPECT_EQ(result.outcome, Outcome::Accepted);
    EXPECT_EQ(result.formula, "y= 256x^ 256");
}

TEST(TermEntry, StopsAtAnOutOfRangeAnswer)
{
    // Each script ends with the answer that is out of range, so a further question would fail
    // inside ScriptedUser as well as in the prompt comparison. "-32768.6" rounds to -32769, one
    // below the smallest 16-bit value.
    const struct {
        std::string name;
        Entry entry;
        std::vector<std::string> prompts;
    } cases[] = {
        {"a", {TermKind::Power, {"99999"}}, {std::string(kPromptA)}},
        {"b", {TermKind::Exponential, {"3", "99999"}}, kAskAB},
        {"negative b", {TermKind::Power, {"3", "-32768.6"}}, kAskAB},
        {"constant", {TermKind::Constant, {"1e5"}}, kAskConstant},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        model::TermList terms;
        std::vector<std::string> prompts;
        const auto result = enter(terms, c.entry, "y= 4", &prompts);
        EXPECT_EQ(result.outcome, Outcome::OutOfRange);
        EXPECT_EQ(result.formula, "y= 4");
        EXPECT_EQ(prompts, c.prompts);
        EXPECT_TRUE(terms.committed().empty());
    }
}

TEST(TermEntry, RefusedEntryLeavesTheFunctionAlone)
{
    model::TermList terms;
    const auto first = enter(terms, {TermKind::Power, {"2", "1"}});
    ASSERT_EQ(first.outcome, Outcome::Accepted);
    const auto refused = enter(terms, {TermKind::Exponential, {"0", "5"}}, first.formula);
    EXPECT_EQ(refused.outcome, Outcome::NotAccepted);
    EXPECT_EQ(refused.formula, "y= 2x");
    ASSERT_EQ(terms.committed().size(), 1u);
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ(terms.committed()[0], (Term{TermKind::Power, 2, 1}));
    EXPECT_EQ(terms.pending(), (Term{TermKind::Exponential, 0, 5}));
    // The committed term must still evaluate as 2x: with 180 as the modulus, 1 gives 3, 90 gives 1
    // and 100 gives 21. The refused exponential would change these values if it had slipped in.
    for (const std::int16_t inp : {1, 90, 100})
        EXPECT_EQ(model::f(terms.committed(), inp, 180), (2 * inp) % 180 + 1) << "inp " << inp;
}

} // namespace
