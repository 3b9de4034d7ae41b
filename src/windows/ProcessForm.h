#pragma once

#include <QDialog>

class QProgressBar;

// The upload's progress window: a small tool window without caption text
// holding one bar from 0 to 20000. Its close box cancels the upload.
class ProcessForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int WidthTwips = 7335;
    static constexpr int HeightTwips = 855;

    explicit ProcessForm(QWidget* owner);

    QProgressBar* ProgressBar1;

    // Closes the window at the end of the upload, without cancelling it.
    void finish();
    // Every other way of closing (the close box, Escape) cancels the upload.
    void done(int result) override;

Q_SIGNALS:
    // The user closed the window.
    void cancelRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool finishing_ = false;
};
