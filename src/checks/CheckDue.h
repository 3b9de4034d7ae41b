#pragma once

#include "checks/InstrumentCheck.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <optional>

// Whether the instrument's last passing check still vouches for it.
struct CheckDueState {
    enum class Kind {
        Valid,              // passed within the interval, certificate in force
        NeverPassed,        // no passing check on this station
        IntervalPassed,     // the last passing check is older than the interval
        CertificateExpired, // it was made against a standard now out of date
    };
    Kind kind = Kind::NeverPassed;
    std::optional<InstrumentCheck> lastPassing;
    bool remindersOff = false; // the interval is "off": the status bar stays quiet

    bool isValid() const { return kind == Kind::Valid; }
    // The check a reading taken now is linked to; empty when none vouches.
    QString validCheckUuid() const { return isValid() ? lastPassing->uuid : QString(); }
    // The status bar's sentence, translated; empty when it has nothing to say.
    QString text() const;
};

Q_DECLARE_METATYPE(CheckDueState)

namespace CheckDue {

// `intervalHours` nothing: "off", only the certificate counts. The
// certificate's expiry is read as its day in local time.
CheckDueState stateAt(const std::optional<InstrumentCheck>& lastPassing, const QDateTime& nowUtc,
                      std::optional<int> intervalHours);

} // namespace CheckDue
