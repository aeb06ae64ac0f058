/*
 * Reads ledger lines out of a result and derives amounts, the voucher key and the cheque number
 * from their raw values. A LectorAsiento resolves the column names to positions once, and its leer
 * then fetches each row by position. The derived values are worked out on each call from the
 * stored fields, so changing a field changes them as well.
 */
#include "reconciliation/store/LineaAsiento.h"

#include "platform/ClsUtilidades.h"

namespace trelvada::conciliacion {

LectorAsiento::LectorAsiento(const Recordset& rs) {
    // The order here is a contract with leer, which fetches by these index numbers: 0 is CUENTA,
    // 15 is TIPO_REG. Moving a name without its line in leer would put values into the wrong
    // fields, with no error.
    static const char* nombres[16] = {"CUENTA",
                                      "FECHA",
                                      "Vencimiento",
                                      "TC",
                                      "SUCURSAL",
                                      "NUMERO",
                                      "LETRA",
                                      "DEBE-HABER",
                                      "IMPORTE",
                                      "Detalle",
                                      "NroComprobanteBancario",
                                      "SECUENCIA",
                                      "MES_OPERATIVO",
                                      "NUMERO ASIENTO",
                                      "PERIODO",
                                      "TIPO_REG"};
    // -1 marks a column not found, because 0 is a valid position.
    for (int k = 0; k < 16; ++k) i_[k] = -1;
    for (int c = 0; c < rs.cantidadCampos(); ++c) {
        const QString n = rs.nombreCampo(c);
        // The i_[k] < 0 test makes the first of several columns with the same name win.
        for (int k = 0; k < 16; ++k)
            if (i_[k] < 0 && n.compare(QLatin1String(nombres[k]), Qt::CaseInsensitive) == 0) i_[k] = c;
    }
}

LineaAsiento LectorAsiento::leer(const Recordset& rs) const {
    // The positions come from the recordset given to the constructor, so rs must have the same
    // column layout. It is read at its current row and is not moved.
    auto v = [&](int k) { return i_[k] < 0 ? QVariant() : rs.Campo(i_[k]); };
    LineaAsiento l;
    l.cuenta = v(0);
    l.fecha = v(1);
    l.vencimiento = v(2);
    l.tc = v(3);
    l.sucursal = v(4);
    l.numero = v(5);
    l.letra = v(6);
    l.debeHaber = v(7);
    l.importe = v(8);
    l.detalle = v(9);
    l.nroComprobanteBancario = v(10);
    l.secuencia = v(11);
    l.mesOperativo = v(12);
    l.numeroAsiento = v(13);
    l.periodo = v(14);
    l.tipoReg = v(15);
    return l;
}

LineaAsiento LineaAsiento::leer(const Recordset& rs) {
    // Looks up all the names again on each call; a loop over many rows does better with one
    // LectorAsiento kept outside it.
    return LectorAsiento(rs).leer(rs);
}

QString LineaAsiento::idComprobante() const {
    if (sucursal.isNull() || numero.isNull() || letra.isNull()) return {};
    return ClsUtilidades::ValorNulo(sucursal) + ClsUtilidades::ValorNulo(numero) +
           ClsUtilidades::ValorNulo(letra);
}

Moneda LineaAsiento::importeExacto() const {
    return Moneda::desdeVariant(importe);
}

Moneda LineaAsiento::importeFirmado() const {
    const Moneda i = importeExacto();
    // An amount of 150 with "H" or "h" gives -150; with another value, or none, it stays as
    // stored.
    return ClsUtilidades::ValorNulo(debeHaber).compare(QLatin1String("H"), Qt::CaseInsensitive) == 0 ? -i : i;
}

QString LineaAsiento::cheque() const {
    const QString n = ClsUtilidades::ValorNulo(nroComprobanteBancario);
    const qsizetype g = n.indexOf(QLatin1Char('-'));
    // Cuts at the first dash only: "0012-345-6" gives "345-6", and "12-" gives an empty text.
    return g < 0 ? n : n.mid(g + 1);
}

}  // namespace trelvada::conciliacion
