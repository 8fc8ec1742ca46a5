// A main window started offscreen in a folder of its own holding copies of the
// shipped comparisons and power files. Messages and file dialogs are answered
// by the test instead of modal windows.
#pragma once

#include "editor/ui/TMainForm.h"
#include "skin/PictureLibrary.h"
#include "support/TempDir.h"
#include "support/ui/WidgetTestApp.h"
#include "windows/ui/charts/TChartForm.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vt::test {

inline QApplication& TestApplication() {
    return WidgetTestApp("ui_tests");
}

// Waits for the event loop to make a condition true, for at most two seconds
// unless told otherwise.
inline bool WaitFor(const std::function<bool()>& condition,
                    std::chrono::steady_clock::duration limit = std::chrono::seconds(2)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        QTest::qWait(10);
    }
    return true;
}

struct Message {
    std::string Text;
    MessageIcon Icon;
    MessageButtons Buttons;
};

class MainFormTest : public ::testing::Test {
  protected:
    std::unique_ptr<test::TempDir> temp;
    std::filesystem::path folder;
    std::vector<Message> messages;
    std::deque<Answer> answers; // then Yes
    QString openAnswer, saveAnswer;
    QString chartsMissing; // the reason the Charts window cannot be made, when set
    std::unique_ptr<PictureLibrary> library;
    std::unique_ptr<TMainForm> form;

    void SetUp() override {
        TestApplication();
        temp = std::make_unique<test::TempDir>();
        folder = temp->path();
        for (const char* file : {"I11 Default.cohset", "I10 Default.cohset", "I11.cohpwr", "I10.cohpwr"})
            std::filesystem::copy_file(std::filesystem::path(VELTRANE_SOURCE_DIR) / "data" / file,
                                       folder / file);
        library = std::make_unique<PictureLibrary>();
    }

    void TearDown() override {
        if (form) {
            answers.assign({Answer::Yes});
            form->close();
            form.reset();
        }
        temp.reset();
    }

    WindowServices Services() {
        WindowServices s;
        s.Message = [this](const QString& text, MessageIcon icon, MessageButtons buttons) {
            messages.push_back({text.toStdString(), icon, buttons});
            if (answers.empty()) return Answer::Yes;
            const Answer a = answers.front();
            answers.pop_front();
            return a;
        };
        s.OpenComparisonFile = [this](const QString&) { return openAnswer; };
        s.SaveComparisonFile = [this](const QString&) { return saveAnswer; };
        s.OpenPowerFile = [this](const QString&) { return openAnswer; };
        s.ShowWhile = [this](const QString& text, const std::function<bool()>& task) {
            messages.push_back({text.toStdString(), MessageIcon::Information, MessageButtons::Ok});
            return task();
        };
        s.MakeChartWindow = [this](const Workspace& ws, const Engine& engine, ChartChoices choices,
                                   QWidget* mainForm, QString& error) -> ChartWindow* {
            error = chartsMissing;
            return error.isEmpty() ? new TChartForm(ws, engine, choices, mainForm) : nullptr;
        };
        return s;
    }

    // The window as the program starts it: shown, both comparisons computed.
    TMainForm& Start(HttpClient* http = nullptr) {
        form = std::make_unique<TMainForm>(folder, Services(), *library);
        form->SetHttpClient(http);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return *form;
    }

    Workspace& Ws() { return form->Model(); }
    BuildSlotRecord& At(int g, int n) {
        return Ws().Build[Ws().CurrentComparison][Ws().CurrentArchetype][g][n];
    }
    const PowerRecord& BaseOf(int g, int n) {
        return Ws().Powers[Ws().CurrentComparison][At(g, n).PowerIndex][Base];
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const Message& m : messages) out.push_back(m.Text);
        return out;
    }
    bool QueueDrained() { return form->Queue().Requests().empty() && !form->Queue().Running(); }
};

} // namespace vt::test
