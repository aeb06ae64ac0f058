#pragma once

// The small types the store and the lists share: the side of a row, the ledger-line key of a row
// and the check and link text a stored row holds.

#include <QString>
#include <QVariant>
#include <optional>

namespace trelvada::conciliacion {

enum class Lado { Izquierda, Derecha };

// The ledger-line key of a row (ClaveLineaAsiento without the account): the four numbers as
// numbers, a Null (or a value that is no whole number) as nothing, TIPO_REG as stored.
struct ClaveLinea {
    std::optional<qint64> secuencia, mesOperativo, numeroAsiento, periodo;
    QString tipoReg;

    // A key value as read from the database: a whole number, or nothing.
    static std::optional<qint64> numero(const QVariant& valor);
    static ClaveLinea desdeValores(const QVariant& secuencia, const QVariant& mesOperativo,
                                   const QVariant& numeroAsiento, const QVariant& periodo,
                                   const QVariant& tipoReg);
    // Equal keys as the server compares them: TIPO_REG without regard to case or trailing blanks.
    bool operator==(const ClaveLinea& o) const;
};
size_t qHash(const ClaveLinea& c, size_t semilla = 0);

// The check and link text a stored row holds.
struct MarcaGuardada {
    bool marcada = false;
    QString vinculo;
    bool operator==(const MarcaGuardada&) const = default;
};

}  // namespace trelvada::conciliacion
