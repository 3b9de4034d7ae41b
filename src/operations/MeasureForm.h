#pragma once

#include <QDialog>

class MainWindowControls;
class Prompter;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ToolsForm;

// "Measurement": lets the instrument measure from the PC, once per click of
// "Measure" or automatically every few seconds. Each reading reaches the
// table through the record intake; this dialog only sends and waits.
//
// While it is open the main window's menus, tool bar and command panels are
// disabled; closing it is the way back. A closed dialog deletes itself as
// soon as no measurement of it is running.
class MeasureForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int MeasureTimeoutMs = 1500;
    static constexpr int MeasureAttempts = 4;
    static inline const QString MeasureFailed =
        QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "    Measure failed!    "));

    MeasureForm(ToolsForm& tools, Prompter& prompter, MainWindowControls& controls, QWidget* owner);
    ~MeasureForm() override;

    QGroupBox* SingleMeasureFrame;
    QPushButton* Command1;
    QGroupBox* AutoMeasureFrame;
    QLabel* Text1Label;
    QLineEdit* Text1;
    QPushButton* Command2;

    bool AutoMeasuring() const { return autoMeasuring_; }
    // The period of the automatic measurement, in ms, from its last start.
    int AutoMeasureInterval() const { return autoMeasureInterval_; }
    // A single measurement is waiting for its reading.
    bool isMeasuring() const { return measuring_; }
    bool isClosed() const { return closed_; }

    // "Measure": one measurement with up to four attempts.
    void Command1Click();
    // "Start" / "Stop" of the automatic measurement.
    void Command2Click();

    // Closing by the close box (or any other way) comes here.
    void done(int result) override;

Q_SIGNALS:
    void closed();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Load();
    // What closing does: stops everything and gives the main window back.
    void Unload();
    void startAutoMeasure();
    void stopAutoMeasure();
    void OnAutoMeasureTimer();
    void setIdleControlsEnabled(bool enabled);

    ToolsForm& tools_;
    Prompter& prompter_;
    MainWindowControls& controls_;
    bool autoMeasuring_ = false;
    int autoMeasureInterval_ = 0;
    bool measuring_ = false;
    bool closed_ = false;
};
