#pragma once

#include "checks/InstrumentCheck.h"

#include <QDialog>

#include <optional>

class CheckRun;
class CheckStore;
class MainWindowControls;
class Prompter;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;
class ToolsForm;

// "Check Instrument...": the instrument measures a check standard a few
// times; each angle's mean is compared with the standard's certificate and
// the check, passed or failed, is recorded for good.
class CheckInstrumentForm : public QDialog {
    Q_OBJECT
public:
    // Who checks where: the station, the print information's User and the
    // instrument the link has identified.
    struct Context {
        QString station;
        QString operatorName;
        QString instrumentModel;
    };

    CheckInstrumentForm(ToolsForm& tools, CheckStore& store, Prompter& prompter,
                        MainWindowControls& controls, Context context, QWidget* owner);
    ~CheckInstrumentForm() override;

    QComboBox* StandardCombo;
    QLabel* CertificateLabel;
    QSpinBox* ReadingCountBox;
    QTableWidget* ResultGrid;
    QLabel* ReadingsLabel;
    QLabel* VerdictLabel;
    QPushButton* CheckCommand;
    QPushButton* CloseCommand;

    // "Check": takes the readings, shows and records the result.
    void CheckCommandClick();
    // A reading arriving now belongs to the check, not to the table.
    bool isTakingReadings() const;
    // The last check this window recorded.
    const std::optional<InstrumentCheck>& recorded() const { return recorded_; }

    void done(int result) override;

Q_SIGNALS:
    void checkRecorded(const InstrumentCheck& check);

private:
    void loadStandards();
    void showCertificate();
    void showVerdict(const CheckVerdict& verdict, const QList<CheckReading>& readings);

    ToolsForm& tools_;
    CheckStore& store_;
    Prompter& prompter_;
    MainWindowControls& controls_;
    Context context_;
    CheckRun* run_;
    QList<CheckStandard> standards_;
    std::optional<InstrumentCheck> recorded_;
    bool running_ = false;
    bool closed_ = false;
};
