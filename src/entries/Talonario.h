#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include "platform/Recordset.h"

namespace trelvada::asientos::detalle {

// The number at the start of a voucher text ("00000124" -> 124, "" or "A" -> 0).
qint64 numero(const QString& texto);
// A number with leading zeros to the width ("0000", "00000000").
QString relleno(qint64 valor, int ancho);

// One talonario row read whole, so that the columns of whichever letter applies can be read
// after the set is closed.
class FilaTalonario {
  public:
    explicit FilaTalonario(const Recordset& rs);
    QVariant campo(const QString& nombre) const { return campos_.value(nombre.toUpper()); }
    QString texto(const QString& nombre) const { return textoDeVariant(campo(nombre)); }
    bool nulo(const QString& nombre) const { return campo(nombre).isNull(); }
    qint64 entero(const QString& nombre) const { return numero(texto(nombre)); }
    // The column of the letter's group (patron "L_ULTIMO_NRO", "VenceL").
    QVariant deLetra(const QString& letra, const QString& patron) const;

  private:
    QHash<QString, QVariant> campos_;
};

}  // namespace trelvada::asientos::detalle
