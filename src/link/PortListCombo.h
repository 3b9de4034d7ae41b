#pragma once

#include <QComboBox>

#include <functional>

// The port list: it refills itself each time it drops down, so it offers the
// ports that can be opened at that moment, and a port path that is not
// offered (a pseudo-terminal, an adapter not yet plugged in) can be typed.
class PortListCombo : public QComboBox {
    Q_OBJECT
public:
    explicit PortListCombo(QWidget* parent = nullptr);
    void setScanner(std::function<void()> scanner) { scanner_ = std::move(scanner); }
    void showPopup() override;

    // The port to open and store: the name behind the entry shown, or the
    // text typed when it is no entry's; empty when there is neither.
    QString portName() const;
    // Shows this port: its entry when it has one, else the name as typed.
    void showPort(const QString& portName);

Q_SIGNALS:
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> scanner_;
};
