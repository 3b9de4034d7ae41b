#pragma once

#include <QComboBox>

#include <functional>

// A pick-only port list that refills itself each time it drops down, so it
// offers only the ports that can be opened at that moment.
class PortListCombo : public QComboBox {
    Q_OBJECT
public:
    explicit PortListCombo(QWidget* parent = nullptr);
    void setScanner(std::function<void()> scanner) { scanner_ = std::move(scanner); }
    void showPopup() override;

Q_SIGNALS:
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> scanner_;
};
