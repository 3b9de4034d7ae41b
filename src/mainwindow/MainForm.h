#pragma once

#include <QMainWindow>

#include <array>

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class QToolBar;

// The program's one main window: menus, tool bar, information panel,
// measurement grid, command buttons, chart area and status bar. It holds the
// controls; the shell wires them to the commands.
class MainForm : public QMainWindow {
    Q_OBJECT
public:
    // `grid` is the measurement table's view; the window takes ownership.
    explicit MainForm(QWidget* grid, QWidget* parent = nullptr);

    // Menus and their entries, named as the commands they start.
    QMenu* Menu_File;
    QAction* Menu_Open;
    QAction* Menu_Save;
    QAction* Menu_SaveAs;
    QAction* Menu_Print;
    QAction* Menu_Exit;
    QMenu* Menu_Set;
    QAction* Menu_Tol;
    QAction* Menu_PrintInfo;
    QAction* Menu_ComSet;
    QMenu* Menu_Operate;
    QAction* Menu_Measure;
    QAction* Menu_DataToPc;
    QAction* Menu_ValueWrite;
    QAction* Menu_Correction;
    QAction* Menu_DownloadConfig;
    QMenu* Menu_Help;
    QAction* Menu_HelpInfo;
    QAction* Menu_About;
    QMenu* Menu_MouseRightClick;
    QAction* Menu_Rename;
    QAction* Menu_Del;
    QAction* Menu_SetType;
    QMenu* Menu_InterCor;
    QAction* Menu_ZeroCor;
    QAction* Menu_DataAdjust;

    // Tool bar buttons by their 1-based index; gaps are separators.
    QToolBar* Toolbar1;
    std::array<QAction*, 14> ToolbarButtons{};
    QAction* toolbarButton(int index) const { return ToolbarButtons[index - 1]; }

    // Information panel: caption and value labels of the six print texts.
    QFrame* Frame1;
    QFrame* Picture1;
    std::array<QLabel*, 6> InfoLabel1{};
    std::array<QLabel*, 6> InfoLabel2{};

    QWidget* DataVSFlexGrid;

    QFrame* Picture7;
    QGroupBox* Frame3;
    QLabel* Label1;
    QGroupBox* Frame2;
    QCheckBox* Check1;

    QFrame* Picture3;
    QPushButton* Command1;
    QPushButton* DeleteSelectCommand;
    QPushButton* Command3;
    QPushButton* DataToPCCommand;

    QFrame* Picture4;
    QScrollBar* HScroll1;

    QLabel* StatusBar1;

    void setStatusText(const QString& text);
    // Shows the six print-information texts in the panel.
    void ShowPrintInfo(const std::array<QString, 6>& texts);
    // The five controls that need an open port.
    void setLinkControlsEnabled(bool enabled);
    // Shows or hides the factory menu.
    void setFactoryMenuVisible(bool visible);

Q_SIGNALS:
    // The user asked to close the window; `accept` decides.
    void closeRequested(bool* accept);
    void toolbarKeyClicked(const QString& key);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    QWidget* buildInfoPanel();
    QWidget* buildSidePanel();
    QWidget* buildButtonPanel();
    QWidget* buildChartArea();
};
