#pragma once

#include <QDialog>

#include <array>

class LinkSupervision;
class Prompter;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTimer;
class SettingsStore;
class ToolsForm;

// "Standard Value Write": sends the instrument its three standard values
// (20°, 60°, 85°) and keeps the last values written in the settings. Which
// boxes can be edited follows the connected model.
class WriteCorrectionDataForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int Timer1PeriodMs = 100;
    static constexpr int ReplyTimeoutMs = 1000;
    static constexpr int Attempts = 4;
    static constexpr int BoxMaxLength = 5;

    WriteCorrectionDataForm(ToolsForm& tools, const LinkSupervision& link, SettingsStore& settings,
                            Prompter& prompter, QWidget* parent = nullptr);

    // Index 0 = 20°, 1 = 60°, 2 = 85°.
    std::array<QGroupBox*, 3> Frame1{};
    std::array<QLineEdit*, 3> Text1{};
    QPushButton* const WriteCommand;
    QPushButton* const ExitCommand;
    QTimer* const Timer1;

    // The "Write" click.
    void Write();
    bool isWriting() const { return writing_; }

    void done(int result) override;

Q_SIGNALS:
    // A write to the instrument has ended: answered or not, and the values sent.
    void written(bool succeeded, const QString& detail);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnTimer1();
    void storeValues(const std::array<double, 3>& values);

    ToolsForm& tools_;
    const LinkSupervision& link_;
    SettingsStore& settings_;
    Prompter& prompter_;
    bool writing_ = false;
};
