// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <deque>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "drawing/canvas.h"
#include "drawing/drawcontext.h"
#include "drawing/dialogs.h"
#include "drawing/picturefiles.h"
#include "drawing/printer.h"
#include "drawing/services.h"
#include "drawing/window.h"

namespace drawing::testing {

// One recorded call on the canvas or the picture files, in the order the
// command made them; unused fields stay 0.
struct CanvasCall {
    enum class Kind { Clear, MoveTo, Print, Line, Circle, FontSize, Save, Export };
    Kind kind;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string text = {};
};

class RecordingCanvas : public Canvas
{
public:
    using Kind = CanvasCall::Kind;

    std::vector<CanvasCall> calls;

    void clear() override { calls.push_back({Kind::Clear}); }
    void moveTo(double x, double y) override { calls.push_back({Kind::MoveTo, x, y}); }
    void print(std::string_view text) override { calls.push_back({Kind::Print, 0, 0, 0, 0, std::string(text)}); }
    void line(double x1, double y1, double x2, double y2) override
    {
        calls.push_back({Kind::Line, x1, y1, x2, y2});
    }
    void circle(double x, double y, double r) override { calls.push_back({Kind::Circle, x, y, r}); }
    void setFontSize(double points) override { calls.push_back({Kind::FontSize, points}); }

    std::vector<CanvasCall> ofKind(Kind kind) const
    {
        std::vector<CanvasCall> result;
        for (const auto &call : calls)
            if (call.kind == kind)
                result.push_back(call);
        return result;
    }
};

// A file system of names: saves go into `existing`, and fail with
// NoPermission in `unwritableDirectories`. Each call is logged, in `log`
// (a canvas's, to keep the order of both) when one is given.
class FakePictureFiles : public PictureFiles
{
public:
    using Kind = CanvasCall::Kind;

    FakePictureFiles() : m_log(m_ownLog) {}
    explicit FakePictureFiles(std::vector<CanvasCall> &log) : m_log(log) {}

    // Paths that already hold a file, and directories that cannot be written.
    std::set<std::string> existing;
    std::set<std::string> unwritableDirectories;

    struct Export {
        std::string path;
        PictureFormat format;
        Stamp stamp;
        ExportOptions options;
    };
    std::vector<Export> exports;

    struct FakeFolder : PictureFolder {
        explicit FakeFolder(std::string p) : path(std::move(p)) {}
        std::string path;
    };
    std::unique_ptr<PictureFolder> openFolder(const std::string &path) override
    {
        openedFolders.push_back(path);
        return std::make_unique<FakeFolder>(path);
    }
    SaveResult saveNew(PictureFolder &folder, const std::string &name) override
    {
        const std::string path = static_cast<FakeFolder &>(folder).path + "/" + name;
        m_log.push_back({Kind::Save, 0, 0, 0, 0, path});
        if (existing.count(path))
            return {SaveResult::Status::NameTaken};
        return store(path);
    }
    // What lookAt() answers for a path (nothing there when not listed), and
    // the consent each Save As was given.
    std::map<std::string, ReplaceConsent> lookedAt;
    std::vector<ReplaceConsent> consents;
    ReplaceConsent lookAt(const std::string &path) override
    {
        const auto found = lookedAt.find(path);
        return found != lookedAt.end() ? found->second : ReplaceConsent{};
    }
    SaveResult saveAs(const std::string &path, PictureFormat format, const Stamp &stamp,
                      const ReplaceConsent &consent, const ExportOptions &options = {}) override
    {
        m_log.push_back({Kind::Export, 0, 0, 0, 0, path});
        exports.push_back({path, format, stamp, options});
        consents.push_back(consent);
        if (consentRefused)
            return {SaveResult::Status::Failed, SaveFailure::Changed};
        if (saveAsFailure != SaveFailure::None)
            return {SaveResult::Status::Failed, saveAsFailure};
        return store(path);
    }
    // Every Save As finds the name changed since the question.
    bool consentRefused = false;
    FolderResult makeFolder(const std::string &path) override
    {
        madeFolders.push_back(path);
        if (const auto refused = unmakeableFolders.find(path); refused != unmakeableFolders.end())
            return {FolderResult::Status::Failed, refused->second};
        return {FolderResult::Status::Ready};
    }

    // Folders that makeFolder() cannot make, and why; the folders it was asked for.
    std::map<std::string, SaveFailure> unmakeableFolders;
    std::vector<std::string> madeFolders;
    std::vector<std::string> openedFolders;
    // Every save throws std::bad_alloc, as an encoder out of memory does.
    bool outOfMemory = false;
    // Every Save As ends as the user's cancel in the progress dialog ends it.
    bool cancelled = false;
    // Every Save As fails for this reason, as a picture too large does.
    SaveFailure saveAsFailure = SaveFailure::None;

private:
    SaveResult store(const std::string &path)
    {
        if (outOfMemory)
            throw std::bad_alloc();
        if (cancelled)
            return {SaveResult::Status::Failed, SaveFailure::Cancelled};
        const std::string directory = path.substr(0, path.rfind('/'));
        if (unwritableDirectories.count(directory))
            return {SaveResult::Status::Failed, SaveFailure::NoPermission};
        existing.insert(path);
        return {SaveResult::Status::Saved};
    }

    std::vector<CanvasCall> m_ownLog;
    std::vector<CanvasCall> &m_log;
};

// A printer that answers as told and remembers the stamps and job names it was given.
class FakePrinter : public Printer
{
public:
    bool hasPicture = true;
    PrintResult printAnswer{PrintResult::Status::Printed};
    std::vector<Stamp> prepared;
    std::vector<std::string> jobNames;
    std::vector<Stamp> prints;

    bool prepare(const Stamp &stamp, std::string_view jobName) override
    {
        prepared.push_back(stamp);
        jobNames.emplace_back(jobName);
        return hasPicture;
    }
    PrintResult print(const Stamp &stamp) override
    {
        prints.push_back(stamp);
        return printAnswer;
    }
};

class ScriptedDialogs : public Dialogs
{
public:
    std::vector<std::string> messages;
    std::deque<std::string> answers;
    std::vector<std::string> prompts;
    // Answers to the save dialog, in turn; Cancel when none is left.
    std::deque<std::optional<SaveFileAnswer>> saveAnswers;
    std::vector<std::string> proposedNames;
    // Answers to yes/no questions, in turn; No when none is left.
    std::deque<bool> questionAnswers;
    std::vector<std::string> questions;
    // The options the dialog showed, each time.
    std::vector<ExportOptions> shownOptions;
    // The print dialog's answer, and how often it was opened.
    bool printerAnswer = true;
    int printerDialogs = 0;
    // The preview's answer (nullopt: closed without printing), and how often it was opened.
    std::optional<PrintResult> previewAnswer;
    int previews = 0;

    void messageBox(std::string_view text) override { messages.emplace_back(text); }
    std::string inputBox(std::string_view prompt) override
    {
        prompts.emplace_back(prompt);
        if (answers.empty())
            return {};
        std::string answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool question(std::string_view text) override
    {
        questions.emplace_back(text);
        if (questionAnswers.empty())
            return false;
        const bool answer = questionAnswers.front();
        questionAnswers.pop_front();
        return answer;
    }
    std::optional<SaveFileAnswer> saveFileAs(std::string_view proposedName, const ExportOptions &options = {}) override
    {
        proposedNames.emplace_back(proposedName);
        shownOptions.push_back(options);
        if (saveAnswers.empty())
            return std::nullopt;
        auto answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
    bool choosePrinter() override
    {
        ++printerDialogs;
        return printerAnswer;
    }
    std::optional<PrintResult> previewPrint() override
    {
        ++previews;
        return previewAnswer;
    }
};

class FakeServices : public Services
{
public:
    std::vector<int> pauses;
    float seconds = 45296.5f;
    std::deque<float> fractions{0.5f};
    std::string program = "/home/user/zelvorin";
    std::string pictures = "/home/user/Pictures";
    std::string home = "/home/user";
    // The user's interruption, made during pause number `interruptAt`
    // (counted from 1 over all pauses); 0 for none.
    int interruptAt = 0;
    Interruption interruptWith = Interruption::None;
    int slowDrawingsBegun = 0;
    int slowDrawingsEnded = 0;
    // Set when a slow drawing nests or ends unbegun, or a pause lies outside one.
    bool misused = false;

    void beginSlowDrawing() override
    {
        misused |= inSlowDrawing();
        ++slowDrawingsBegun;
        m_noted = Interruption::None;
    }
    void endSlowDrawing() override
    {
        misused |= !inSlowDrawing();
        ++slowDrawingsEnded;
    }
    Interruption interruption() const override { return inSlowDrawing() ? m_noted : Interruption::None; }
    void pause(int milliseconds) override
    {
        misused |= !inSlowDrawing();
        pauses.push_back(milliseconds);
        if (static_cast<int>(pauses.size()) == interruptAt)
            m_noted = interruptWith;
    }
    bool inSlowDrawing() const { return slowDrawingsBegun > slowDrawingsEnded; }
    float secondsSinceMidnight() override { return seconds; }
    float randomFraction() override
    {
        const float value = fractions.front();
        if (fractions.size() > 1)
            fractions.pop_front();
        return value;
    }
    std::string programDirectory() override { return program; }
    std::string picturesDirectory() override { return pictures; }
    std::string homeDirectory() override { return home; }

private:
    Interruption m_noted = Interruption::None;
};

class FakeWindow : public Window
{
public:
    std::string formula = "y=";
    std::string pointCount = "180";
    bool numbering = true;
    bool slow = false;
    bool circle = true;
    model::TermList termList;
    double height = 11100; // twips
    bool drawn = false;
    bool saveEnabled = false;
    int toggles = 0;

    std::string formulaText() const override { return formula; }
    std::string pointCountText() const override { return pointCount; }
    bool numberingOn() const override { return numbering; }
    bool slowOn() const override { return slow; }
    bool circleOn() const override { return circle; }
    const model::TermList &terms() const override { return termList; }
    double windowHeight() const override { return height; }
    bool isDrawn() const override { return drawn; }
    void markDrawn() override
    {
        drawn = true;
        saveEnabled = true;
    }
    void toggleFormulaVisibility() override { ++toggles; }

    // f(x) = 2x, shown as "y= 2x".
    void useDoubling()
    {
        termList.reset();
        termList.pending() = {model::TermKind::Power, 2, 1};
        termList.commit();
        formula = "y= 2x";
    }
};

// A window showing f(x) = 2x, with a recording canvas, files of names, a
// printer that prints and scripted services.
struct CommandFixture {
    FakeWindow window;
    RecordingCanvas canvas;
    FakePictureFiles pictures{canvas.calls};
    FakePrinter printer;
    ScriptedDialogs dialogs;
    FakeServices services;
    DrawContext context{window, canvas, pictures, printer, dialogs, services};
    // What the window keeps of the save dialog's options.
    ExportOptions exportOptions;

    CommandFixture() { window.useDoubling(); }
};

} // namespace drawing::testing
