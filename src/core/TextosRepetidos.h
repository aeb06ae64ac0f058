#pragma once

#include <QSet>
#include <QString>
#include <QVariant>

namespace trelvada::core {

// Texts that repeat over many rows (a handful of TC or TIPO_REG values) kept once: each row shares
// the first copy of its text instead of holding one of its own.
class TextosRepetidos {
  public:
    QString compartido(QString t) {
        const auto it = vistos_.constFind(t);
        if (it != vistos_.constEnd()) return *it;
        vistos_.insert(t);
        return t;
    }
    // A value: a text is shared as above, any other value is kept as it is.
    QVariant compartido(const QVariant& v) {
        return v.typeId() == QMetaType::QString ? QVariant(compartido(v.toString())) : v;
    }

  private:
    QSet<QString> vistos_;
};

}  // namespace trelvada::core
