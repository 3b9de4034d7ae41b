#pragma once

#include "platform/SerialPortCatalog.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class LinkSupervision;
class PortListCombo;
class PortSettings;
class QLineEdit;
class QPushButton;
class ToolsForm;

// "Communication Port Settings": pick the serial port. While the dialog is
// open the link supervision is paused; closing it reopens a port that was
// open before and sends the next handshake 100 ms later.
class ComSetForm : public QDialog {
    Q_OBJECT
public:
    ComSetForm(ToolsForm& tools, LinkSupervision& link, PortSettings& settings,
               std::function<void()> closeDataChannels, QWidget* parent = nullptr);

    // Ports the system reports, each with what the list shows of it;
    // replaceable for tests.
    void setSystemPortLister(std::function<QList<SerialPortCatalog::Choice>()> lister) {
        listSystemPorts_ = std::move(lister);
    }
    // The same for plain names, each shown as it is.
    void setSystemPortLister(std::function<QStringList()> lister);
    // The port picked in the list (what is opened and stored).
    QString selectedPortName() const;

    PortListCombo* UartPortCombo;
    QLineEdit* Text1;
    QPushButton* SaveCommand;
    QPushButton* ExitCommand;

    // Refills the list with the ports that open now and the stored port,
    // keeping the selection (or the typed port).
    void ScanPorts();
    void Save();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnOpening();

    ToolsForm& tools_;
    LinkSupervision& link_;
    PortSettings& settings_;
    std::function<void()> closeDataChannels_;
    std::function<QList<SerialPortCatalog::Choice>()> listSystemPorts_;
    QString storedPortName_;
    bool closing_ = false;
};
