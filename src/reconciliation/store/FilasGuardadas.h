#pragma once

// The small types the store and the lists share: the side of a row, the ledger-line key of a row
// and the check and link text a stored row holds.

#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

namespace trelvada::conciliacion {

enum class Lado { Izquierda, Derecha };

// The ledger-line key of a row (ClaveLineaAsiento without the account): the four numbers as
// numbers, a Null (or a value that is no whole number) as nothing, TIPO_REG as stored. Every list
// row holds one: the four numbers keep their presence in one byte instead of one word each.
struct ClaveLinea {
    enum Parte { Secuencia, MesOperativo, NumeroAsiento, Periodo };

    ClaveLinea() = default;
    ClaveLinea(std::optional<qint64> secuencia, std::optional<qint64> mesOperativo,
               std::optional<qint64> numeroAsiento, std::optional<qint64> periodo, QString tipoReg)
        : tipoReg(std::move(tipoReg)) {
        fijar(Secuencia, secuencia);
        fijar(MesOperativo, mesOperativo);
        fijar(NumeroAsiento, numeroAsiento);
        fijar(Periodo, periodo);
    }

    std::optional<qint64> parte(Parte p) const {
        return presentes_ & (1u << p) ? std::optional<qint64>(valores_[p]) : std::nullopt;
    }
    void fijar(Parte p, std::optional<qint64> v) {
        valores_[p] = v.value_or(0);
        presentes_ = v ? presentes_ | (1u << p) : presentes_ & ~(1u << p);
    }
    std::optional<qint64> secuencia() const { return parte(Secuencia); }
    std::optional<qint64> mesOperativo() const { return parte(MesOperativo); }
    std::optional<qint64> numeroAsiento() const { return parte(NumeroAsiento); }
    std::optional<qint64> periodo() const { return parte(Periodo); }

    QString tipoReg;

    // A key value as read from the database: a whole number, or nothing.
    static std::optional<qint64> numero(const QVariant& valor);
    static ClaveLinea desdeValores(const QVariant& secuencia, const QVariant& mesOperativo,
                                   const QVariant& numeroAsiento, const QVariant& periodo,
                                   const QVariant& tipoReg);
    // Equal keys as the server compares them: TIPO_REG without regard to case or trailing blanks.
    bool operator==(const ClaveLinea& o) const;

  private:
    qint64 valores_[4] = {};  // 0 where the part is nothing
    unsigned char presentes_ = 0;
};
size_t qHash(const ClaveLinea& c, size_t semilla = 0);

// The check and link text a stored row holds.
struct MarcaGuardada {
    bool marcada = false;
    QString vinculo;
    bool operator==(const MarcaGuardada&) const = default;
};

}  // namespace trelvada::conciliacion
