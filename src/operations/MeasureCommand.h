#pragma once

#include <QObject>
#include <QPointer>

class DataFileCommands;
class DocumentState;
class MainWindowControls;
class MeasureForm;
class MeasureSelectForm;
class MeasureTable;
class Prompter;
class ToolsForm;

// "Measure(M)": opens the measurement dialog, first asking whether to start
// a new table when the table already belongs to a document.
class MeasureCommand : public QObject {
    Q_OBJECT
public:
    MeasureCommand(ToolsForm& tools, MeasureTable& table, DocumentState& document,
                   DataFileCommands& dataFiles, Prompter& prompter, MainWindowControls& controls,
                   QObject* parent = nullptr);
    ~MeasureCommand() override;

    // The handler of Menu_Measure.
    void Menu_Measure();

    // The dialogs while they are open (null otherwise).
    MeasureForm* measureForm() const;
    MeasureSelectForm* selectForm() const;

Q_SIGNALS:
    // The table was emptied for a new untitled document.
    void tableCleared();

private:
    void showMeasureForm();
    void OnNewFileChosen();
    void OnAddChosen();
    void OnSelectFormClosed();

    ToolsForm& tools_;
    MeasureTable& table_;
    DocumentState& document_;
    DataFileCommands& dataFiles_;
    Prompter& prompter_;
    MainWindowControls& controls_;
    QPointer<MeasureForm> measureForm_;
    QPointer<MeasureSelectForm> selectForm_;
};
