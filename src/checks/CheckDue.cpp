/*
 * Decides from an instrument's last passing check whether that check still vouches for the
 * instrument, and turns the result into the status bar's translated sentence. stateAt ranks the
 * reasons in order: no passing check, then an expired certificate, then an overdue interval.
 * text() words each kind, and says nothing for Valid and NeverPassed when reminders are off.
 */
#include "checks/CheckDue.h"

#include <QCoreApplication>

namespace {

QString text(const char* source) {
    return QCoreApplication::translate("Tavrin", source);
}

} // namespace

QString CheckDueState::text() const {
    switch (kind) {
    case Kind::Valid:
        // remindersOff silences only the Valid and NeverPassed sentences; the two due kinds are
        // always shown.
        if (remindersOff)
            return QString();
        return ::text(QT_TRANSLATE_NOOP("Tavrin", "Instrument checked %1 against standard %2"))
            .arg(lastPassing->checkedAtUtc.toLocalTime().toString(
                     QStringLiteral("yyyy-MM-dd HH:mm")),
                 lastPassing->standard.serialNo);
    case Kind::NeverPassed:
        return remindersOff ? QString()
                            : ::text(QT_TRANSLATE_NOOP(
                                  "Tavrin", "Instrument not checked: no passing check yet"));
    case Kind::IntervalPassed:
        return ::text(QT_TRANSLATE_NOOP("Tavrin",
                                        "Instrument check due: the last passing check was %1"))
            .arg(lastPassing->checkedAtUtc.toLocalTime().toString(
                QStringLiteral("yyyy-MM-dd HH:mm")));
    case Kind::CertificateExpired:
        return ::text(QT_TRANSLATE_NOOP(
                          "Tavrin",
                          "Instrument check due: the certificate of standard %1 expired on %2"))
            .arg(lastPassing->standard.serialNo,
                 lastPassing->standard.expiresOn.toString(Qt::ISODate));
    }
    return QString();
}

namespace CheckDue {

CheckDueState stateAt(const std::optional<InstrumentCheck>& lastPassing, const QDateTime& nowUtc,
                      std::optional<int> intervalHours) {
    CheckDueState state;
    state.lastPassing = lastPassing;
    // With no interval the time test below is skipped, so only the certificate can make a passing
    // check due.
    state.remindersOff = !intervalHours;
    if (!lastPassing || !lastPassing->passed) {
        state.kind = CheckDueState::Kind::NeverPassed;
        return state;
    }
    // Expiry is judged on today's local date and takes precedence over the interval.
    if (lastPassing->standard.isExpiredOn(nowUtc.toLocalTime().date())) {
        state.kind = CheckDueState::Kind::CertificateExpired;
        return state;
    }
    // Hours are widened to qint64 before scaling: 24 hours is 86,400,000 ms, so a check 86,400,001
    // ms old is due and one exactly 24 hours old is not.
    if (intervalHours &&
        lastPassing->checkedAtUtc.msecsTo(nowUtc) > qint64(*intervalHours) * 3600 * 1000) {
        state.kind = CheckDueState::Kind::IntervalPassed;
        return state;
    }
    state.kind = CheckDueState::Kind::Valid;
    return state;
}

} // namespace CheckDue
