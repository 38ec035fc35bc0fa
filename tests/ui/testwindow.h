// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <initializer_list>
#include <memory>

#include "support/chordgeometry.h"
#include "support/fakes.h"
#include "drawing/save.h"
#include "picture/qtprinter.h"
#include "ui/form1.h"

namespace ui::testing {

// Scripted dialogs whose print dialog hands the window's printer to `answer`.
struct PrintingDialogs : drawing::testing::ScriptedDialogs {
    std::function<bool()> answer = [] { return false; };
    bool choosePrinter() override
    {
        ++printerDialogs;
        return answer();
    }
};

// The main window with scripted dialogs and fake services; its pictures go
// to temporary folders. The first save is "Zelvorin 4521.bmp" (0.5 x 9042 s).
struct TestWindow {
    QTemporaryDir programDir;
    QTemporaryDir picturesDir;
    PrintingDialogs dialogs;
    drawing::testing::FakeServices services;
    // The print dialog's answer, given the printer to set up (Cancel unless
    // a test says otherwise); dialogs.printerDialogs counts how often it was asked.
    std::function<bool(QPrinter &)> printAnswer = [](QPrinter &) { return false; };
    std::unique_ptr<Form1> form;

    TestWindow()
    {
        services.program = programDir.path().toStdString();
        services.pictures = picturesDir.path().toStdString();
        services.seconds = 9042.0f;
        services.fractions = {0.5f, 0.25f};
        form = std::make_unique<Form1>(&dialogs, &services);
        dialogs.answer = [this] { return printAnswer(form->printer().device()); };
    }

    // Shown, so that focus, visibility and the maximised size are real.
    bool show()
    {
        form->show();
        return QTest::qWaitForWindowActive(form.get());
    }

    template <typename T = QWidget>
    T *control(const char *name) const
    {
        return form->findChild<T *>(QString::fromLatin1(name));
    }
    QPushButton *button(const char *name) const { return control<QPushButton>(name); }
    // cmdf(index) by its caption: "ax^b", "ab^x" or "c".
    QPushButton *termButton(int index) const
    {
        const QString captions[] = {QStringLiteral("ax^b"), QStringLiteral("ab^x"), QStringLiteral("c")};
        for (QPushButton *b : form->findChildren<QPushButton *>(QStringLiteral("cmdf")))
            if (b->text() == captions[index])
                return b;
        return nullptr;
    }

    void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    void click(const char *name) { click(control(name)); }
    void enterTerm(int kind, std::initializer_list<const char *> answers)
    {
        for (const char *answer : answers)
            dialogs.answers.emplace_back(answer);
        click(termButton(kind));
    }
    // f(x) = 2x on the point count in the box, drawn.
    void drawDoubling()
    {
        enterTerm(0, {"2", "1"});
        click("Command1");
    }

    QString formula() const { return control<QLabel>("Label2")->text(); }
    void setCount(const QString &text) { control<QLineEdit>("Text1")->setText(text); }
    QString programFile(const char *name) const { return programDir.filePath(QString::fromUtf8(name)); }
    // Where the diagram on `n` points lies for the window's outer height now,
    // 15 twips a pixel.
    support::ChordGeometry geometry(int n = 180) const { return {form->frameGeometry().height() * 15.0, n}; }
};

// The picture as Save As and Copy give it at first: the canvas with the
// formula stamped on it.
inline QImage stampedPicture(Form1 &form)
{
    const drawing::Stamp stamp = drawing::formulaStamp(form.formulaText());
    return form.canvas().imageWithText(stamp.x, stamp.y, stamp.points, stamp.text);
}

} // namespace ui::testing
