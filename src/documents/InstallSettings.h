#pragma once

#include <QList>
#include <QString>

// One factory machine: the serial of its first physical drive and
// its computer name, both compared exactly.
struct FactoryMachineIdentity {
    QString driveSerial;
    QString computerName;

    friend bool operator==(const FactoryMachineIdentity&, const FactoryMachineIdentity&) = default;
};

// The installation settings in data/install.ini beside the program, read
// with QSettings in INI format:
//
//   [FactoryMachines]
//   size=2                       ; number of identities (required)
//   1\DriveSerial=S3Z9NB0K123456A
//   1\ComputerName=FACTORY-PC1
//   2\DriveSerial=...
//   2\ComputerName=...
//
//   [Files]
//   CodePage=GBK                 ; code page of ".vk" files, names and the model text
//
//   [Office]
//   ProgramFolder=               ; LibreOffice's program folder; empty: look it up
//
//   [Records]
//   ReasonsRequired=false        ; true: deleting rows asks why, for the event log
//
// Comment lines begin with ';' (or '#'). Values are read as QSettings reads
// them: surrounding blanks are dropped, and a value holding a comma or meant
// to keep blanks must be written in double quotes ("AB, C").
//
// A missing, unreadable or malformed file gives the defaults: no factory
// machine, code page "GBK", no office folder, no reasons asked. Malformed means: not UTF-8 text,
// control characters, or a line that is neither empty, a comment, a section
// header "[...]" nor "key=value" with balanced double quotes (one setting per
// line). A code page name the platform does not know also falls back to
// "GBK". Identities with an empty drive serial are dropped (an empty serial
// never matches).
class InstallSettings {
public:
    static inline const QString DefaultCodePage = QStringLiteral("GBK");

    // The defaults.
    InstallSettings() = default;
    static InstallSettings load(const QString& path);

    const QList<FactoryMachineIdentity>& factoryMachines() const { return factoryMachines_; }
    const QString& codePage() const { return codePage_; }
    const QString& officeProgramFolder() const { return officeProgramFolder_; }
    // Whether deleting rows asks for a reason (off by default).
    bool reasonsRequired() const { return reasonsRequired_; }

    // True when (driveSerial, computerName) is one of the identities, both
    // texts equal exactly (letter case included). An empty serial never matches.
    bool isFactoryMachine(const QString& driveSerial, const QString& computerName) const;

private:
    QList<FactoryMachineIdentity> factoryMachines_;
    QString codePage_ = DefaultCodePage;
    QString officeProgramFolder_;
    bool reasonsRequired_ = false;
};
