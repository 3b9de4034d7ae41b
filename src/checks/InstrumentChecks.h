#pragma once

#include "archive/ArchiveServerSettings.h"
#include "checks/CheckDue.h"
#include "checks/CheckInstrumentForm.h"
#include "checks/CheckStore.h"
#include "checks/InstrumentCheck.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>

class FileDialogs;
class MainWindowControls;
class Prompter;
class QLabel;
class ToolsForm;

// The program's instrument checks: the register and check windows, whether
// a check is due (for the status bar and for every reading archived), the
// strict mode's question before Measure and Data Upload, and the record of
// what was done to the instrument. One per program, made by its shell.
class InstrumentChecks : public QObject {
    Q_OBJECT
public:
    struct Setup {
        QString localArchiveFile;
        ArchiveServerSettings server;
        QString preferencesFile; // the check interval
        QString installIni;      // the strict mode
        QString station;
        // The print information's User, and the instrument the link has identified.
        std::function<QString()> operatorName;
        std::function<QString()> instrumentModel;
        // Asks for the reason to go on without a valid check; nothing: the
        // user did not go on. Tests answer it themselves.
        std::function<std::optional<QString>(QWidget* owner, const QString& due)> askReason;
    };

    InstrumentChecks(Setup setup, ToolsForm& tools, Prompter& prompter,
                     MainWindowControls& controls, QObject* parent = nullptr);
    ~InstrumentChecks() override;

    // "Check Standards...", "Check Instrument..."
    void ShowStandards(QWidget* owner);
    void CheckInstrument(QWidget* owner);
    // "Checks" in Analysis(A).
    void ShowChecks(FileDialogs& dialogs, QWidget* owner);

    const CheckDueState& due() const { return due_; }
    // Reads the last passing check again and tells dueChanged.
    void refresh();
    // Whether the reading arriving now belongs to a check.
    bool isTakingReadings() const;
    // Before Measure or Data Upload (`command` names it in the record): in
    // strict mode without a valid check, the user goes on only with a typed
    // reason, which is recorded. True: go on.
    bool mayUseInstrument(const QString& command, QWidget* owner);
    bool isStrict() const { return strict_; }
    // A zero correction, calibration or factory write was done (or failed).
    void recordEvent(const QString& kind, bool succeeded, const QString& detail = QString());
    // Runs a zero correction or calibration and records how it ended; one
    // refused before anything was sent (no port) is no event.
    void runRecorded(const QString& kind, const std::function<bool()>& run);
    // A status bar label that says whether a check is due, in words.
    QLabel* makeStatusLabel(QWidget* parent);

    CheckStore& store() { return store_; }
    // The window while it is open (null otherwise).
    CheckInstrumentForm* checkForm() const { return checkForm_; }

Q_SIGNALS:
    void dueChanged(const CheckDueState& state);
    // Something was done to the instrument, or it was used without a check
    // (with the reason typed): the register keeps it, the event log follows it.
    void instrumentEventRecorded(const InstrumentEvent& event);

private:
    void evaluate();

    Setup setup_;
    ToolsForm& tools_;
    Prompter& prompter_;
    MainWindowControls& controls_;
    CheckStore store_;
    bool strict_ = false;
    std::optional<InstrumentCheck> lastPassing_;
    CheckDueState due_;
    QTimer clock_;
    QPointer<CheckInstrumentForm> checkForm_;
};
