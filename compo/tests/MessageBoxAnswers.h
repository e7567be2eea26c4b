#pragma once

// Answers every message box of the program while it lives: questions with
// yes (or no; a box with Cancel too, Yes or No), other boxes with OK; their texts in order. Another modal
// window (the one that shows the boxes) is an error, or with
// passOtherWindows left open while the next box is awaited.

#include "compo/ZelMessageDlg.h"
#include "compo/tests/TestApp.h"

#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <vector>

struct TMessageBoxAnswers {
    explicit TMessageBoxAnswers(bool yes = true, bool passOtherWindows = false)
        : yes(yes)
        , passOtherWindows(passOtherWindows)
    {
        Arm();
    }
    ~TMessageBoxAnswers() { delete pending.data(); }
    TMessageBoxAnswers(const TMessageBoxAnswers&) = delete;
    TMessageBoxAnswers& operator=(const TMessageBoxAnswers&) = delete;

    void Arm()
    {
        pending = AnswerNextModal([this](QWidget* modal) {
            auto* box = dynamic_cast<TForZelMessageDlg*>(modal);
            if (!box && passOtherWindows) {
                Arm();
                return;
            }
            ASSERT_NE(box, nullptr);
            texts.push_back(box->LabMessage->toPlainText());
            bool answer = yes;
            const bool question = box->BitYes->isVisible() || box->BitYes2->isVisible();
            if (question && !script.empty()) {
                answer = script.front();
                script.erase(script.begin());
            }
            QPushButton* button = box->BitYes->isVisible() ? (answer ? box->BitYes : box->BitNo)
                : box->BitYes2->isVisible()                ? (answer ? box->BitYes2 : box->BitNo2)
                                                           : box->BitOk;
            Arm();
            button->click();
        });
    }

    bool yes;
    bool passOtherWindows;
    // The answers of the next questions in order (true: yes); yes afterwards.
    std::vector<bool> script;
    std::vector<QString> texts;
    QPointer<QTimer> pending;
};
