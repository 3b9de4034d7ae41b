#pragma once

#include <QString>

// The instrument models the setup dialogs tell apart, by the name the
// instrument gives in its handshake reply.
namespace InstrumentModels {

inline const QString VK300 = QStringLiteral("VK300");
inline const QString VK100 = QStringLiteral("VK100");
inline const QString VK100S = QStringLiteral("VK100S");

enum class Angles {
    All,       // 20°, 60° and 85°
    SixtyOnly, // the single-angle models
    None,      // no instrument identified ("Unknown") or a model we do not know
};

inline Angles anglesOf(const QString& model) {
    if (model == VK300)
        return Angles::All;
    if (model == VK100 || model == VK100S)
        return Angles::SixtyOnly;
    return Angles::None;
}

} // namespace InstrumentModels
