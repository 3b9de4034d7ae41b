// The main window's 200 ms command timer: file commands follow the table,
// the configuration entry follows the instrument model.
#include "documents/SettingsStore.h"
#include "mainwindow/MainForm.h"
#include "shell/TavrinApplication.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrompter.h"
#include "table/RecordIntake.h"

#include <QAction>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>

class TestCommandTimer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void fileCommandsFollowTheTable();
    void configurationEntryFollowsTheModel_data();
    void configurationEntryFollowsTheModel();

private:
    // dir_ and app_ are made anew in init and deleted in cleanup for every test function and data
    // row, so no table content or model carries over between cases.
    QTemporaryDir* dir_ = nullptr;
    ScriptedPrompter prompter_;
    ScriptedFileDialogs dialogs_;
    TavrinApplication* app_ = nullptr;
};

void TestCommandTimer::init() {
    dir_ = new QTemporaryDir;
    // Every question that is not scripted gets No, so start-up continues without waiting on an
    // answer.
    prompter_.setDefaultAnswer(PromptAnswer::No);
    // The identity function returns an empty MachineIdentity.
    app_ = new TavrinApplication(ProgramPaths(dir_->path()), prompter_, dialogs_,
                                 [] { return MachineIdentity{}; });
    QVERIFY(app_->startUp());
}

void TestCommandTimer::cleanup() {
    delete app_;
    // app_ goes first, while the folder it was started in still exists.
    delete dir_;
}

void TestCommandTimer::fileCommandsFollowTheTable() {
    MainForm& form = app_->mainForm();
    // Shown means all three toolbar buttons are visible and the Save, SaveAs and Print menu
    // entries and Check1 are all enabled.
    auto fileCommandsShown = [&] {
        return form.toolbarButton(QStringLiteral("Save"))->isVisible() &&
               form.toolbarButton(QStringLiteral("SaveAs"))->isVisible() &&
               form.toolbarButton(QStringLiteral("Print"))->isVisible() &&
               form.Menu_Save->isEnabled() && form.Menu_SaveAs->isEnabled() &&
               form.Menu_Print->isEnabled() && form.Check1->isEnabled();
    };
    // Hidden also requires Check1 to be unchecked, so it is not the exact negation of
    // fileCommandsShown; a half-updated form fails both.
    auto fileCommandsHidden = [&] {
        return !form.toolbarButton(QStringLiteral("Save"))->isVisible() &&
               !form.toolbarButton(QStringLiteral("SaveAs"))->isVisible() &&
               !form.toolbarButton(QStringLiteral("Print"))->isVisible() &&
               !form.Menu_Save->isEnabled() && !form.Menu_SaveAs->isEnabled() &&
               !form.Menu_Print->isEnabled() && !form.Check1->isEnabled() &&
               !form.Check1->isChecked();
    };
    // With the timer at 200 ms, the 400 ms polling window leaves room for about two ticks before
    // the check fails.
    QTRY_VERIFY_WITH_TIMEOUT(fileCommandsHidden(), 400);

    // One record with three values is enough to make the table non-empty.
    app_->intake().TakeRecord({100, 200, 300}, true);
    QTRY_VERIFY_WITH_TIMEOUT(fileCommandsShown(), 400);
    // Check1 is checked here so that the later hidden check proves that emptying the table also
    // clears it, not just disables it.
    form.Check1->setChecked(true);

    ClearTable(app_->table());
    QTRY_VERIFY_WITH_TIMEOUT(fileCommandsHidden(), 400);
}

void TestCommandTimer::configurationEntryFollowsTheModel_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("visible");
    // Only VK300 shows the configuration download entry; VK100S, although it starts with VK100,
    // and an unknown model hide it like VK100.
    QTest::newRow("VK300") << "VK300" << true;
    QTest::newRow("VK100") << "VK100" << false;
    QTest::newRow("VK100S") << "VK100S" << false;
    QTest::newRow("Unknown") << "Unknown" << false;
}

void TestCommandTimer::configurationEntryFollowsTheModel() {
    QFETCH(QString, model);
    QFETCH(bool, visible);
    app_->link().setInstrumentModel(model);
    // Each row sets the model on the link and waits up to 400 ms for the timer to bring the menu
    // entry into line.
    QTRY_COMPARE_WITH_TIMEOUT(app_->mainForm().Menu_DownloadConfig->isVisible(), visible, 400);
}

QTEST_MAIN(TestCommandTimer)
#include "tst_commandtimer.moc"
