#pragma once

#include "mainwindow/LayoutArithmetic.h"

#include <QMainWindow>
#include <QPointer>

#include <array>

class ChartView;
class ProportionalLayout;
class TrendChart;
class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class QTimer;
class QToolBar;

// The program's one main window: menus, tool bar, information panel,
// measurement grid, command buttons, chart area and status bar. It holds the
// controls; the shell wires them to the commands.
//
// Between the docked tool bar and status bar every control keeps its
// relative place and size whatever the window's size (a ProportionalLayout
// over the design geometry in twips). Each resize runs, in this order: the
// proportional step, the information panel's layout, the button fonts, the
// chart's steps (when a TrendChart is attached) and, in a maximised window,
// the grid's column widths.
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
    QAction* Menu_ExportCsv;
    QAction* Menu_Print;
    QAction* Menu_Exit;
    QMenu* Menu_Set;
    QAction* Menu_Tol;
    QAction* Menu_PrintInfo;
    QAction* Menu_ComSet;
    QAction* Menu_CheckStandards;
    QMenu* Menu_Operate;
    QAction* Menu_Measure;
    QAction* Menu_DataToPc;
    QAction* Menu_ValueWrite;
    QAction* Menu_Correction;
    QAction* Menu_DownloadConfig;
    QAction* Menu_CheckInstrument;
    QMenu* Menu_Analysis;
    QAction* Menu_Statistics;
    QAction* Menu_History;
    QAction* Menu_Checks;
    QAction* Menu_ControlChart;
    QAction* Menu_ScaleToReadings; // checkable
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
    // The button of a command by its key ("Save", "UpDataToPC"); null for
    // an unknown key.
    QAction* toolbarButton(const QString& key) const;

    // Information panel: caption cells and labels, value cells and labels of
    // the six print texts.
    QFrame* Frame1;
    QFrame* Picture1;
    std::array<QFrame*, 6> InfoPicture1{};
    std::array<QFrame*, 6> InfoPicture2{};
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

    // The trend chart's area, its scroll bar and the blank blocks beside it.
    ChartView* Picture4;
    QPushButton* Command4;
    QScrollBar* HScroll1;
    QPushButton* Command5;

    QLabel* StatusBar1;

    // Fits the grid's columns once, 50 ms after start-up.
    QTimer* Timer2;

    // The client area between the tool bar and the status bar as drawn, twips.
    static constexpr double DesignClientWidth = 17520;
    static constexpr double DesignClientHeight = 9165 - 480 - 300;

    // The chart's steps join the resize sequence; the window does not own it.
    void attachChart(TrendChart* chart);
    // Records every control's geometry (and the chart's, when attached) for
    // the proportional layout: once, at the end of start-up.
    void RecordLayout();
    // The grid's width at start-up, twips.
    int GridReferenceWidth() const { return gridReferenceWidth_; }
    // Steps of the resize sequence.
    void LayoutInfoPanel();
    void ApplyButtonFonts();
    // The grid's column widths for its current width.
    void FitGridColumns();
    // The panel after the print information was saved: the texts, laid out
    // by the dialog's own rule until the next resize.
    void ShowSavedPrintInfo(const std::array<QString, 6>& texts);
    ProportionalLayout& proportionalLayout() const { return *layout_; }

    void setStatusText(const QString& text);
    // Shows the six print-information texts in the panel.
    void ShowPrintInfo(const std::array<QString, 6>& texts);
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
    void buildFrame(QWidget* client);
    void buildInfoPanel();
    void buildSidePanel();
    void buildButtonPanel();
    void buildChartArea();
    void OnResized(LayoutArithmetic::ScaleRatios ratios);
    QSize screenPixels() const;

    ProportionalLayout* layout_ = nullptr;
    QPointer<TrendChart> chart_;
    int gridReferenceWidth_ = 0;
};
