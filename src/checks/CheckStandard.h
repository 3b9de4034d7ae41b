#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <optional>

// A gloss standard (a tile) with its certificate: the certified gloss per
// angle, 20°, 60°, 85° (nothing where the certificate gives none), how far
// an instrument's mean may lie from it, and how long the certificate holds.
struct CheckStandard {
    static constexpr double DefaultAllowedDeviation = 1.0;

    QString uuid; // empty until it is first stored
    QString serialNo;
    QString description;
    std::array<std::optional<double>, 3> certified;
    double uncertainty = 0.0;
    QDate issuedOn;
    QDate expiresOn;
    double allowedDeviation = DefaultAllowedDeviation;

    // The certificate holds through its expiry day.
    bool isExpiredOn(const QDate& day) const { return !expiresOn.isValid() || day > expiresOn; }

    friend bool operator==(const CheckStandard&, const CheckStandard&) = default;
};
