#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QIODevice>
#include <QString>
#include <QStringView>
#include <optional>

#include "platform/Moneda.h"

namespace trelvada::importacion {

// One line of a DATANET statement file cut by its fixed positions. Every field is as wide as its
// place in the line, padded with blanks; a short line reads blanks past its end.
struct RegistroDatanet {
    QString TipoRegistro;  // 1: "M" for a movement
    QString CodigoBanco;   // 2-4: first part of the bank and account code
    QString CodigoCuenta;  // 5-6: second part
    QString FechaMov;      // 7-14
    QString FechaVto;      // 15-22
    QString DebeHaber;     // 23: "D" debit, anything else credit
    QString Importe;       // 24-40: 15 whole digits and 2 decimals, no mark
    QString Comprobante;   // 41-52
    QString Tc;            // 53-55
    QString Libre1;        // 56-63
    QString Libre2;        // 64-66
    QString Concepto;      // 67-91
    QString Libre3;        // 92-96
    QString Libre4;        // 97-104
    QString Libre5;        // 105-130

    // The five characters that name the bank account (positions 2 to 6).
    QString codigo() const { return CodigoBanco + CodigoCuenta; }
};

// Where the amount ends: a movement line shorter than this was cut. Past it a line may end early
// (its trailing blanks trimmed by a transfer or an editor): the missing positions read as blanks.
constexpr qsizetype kFinImporteDatanet = 40;

// A line whose first character is "M" in any case.
bool EsLineaMovimiento(QStringView linea);
RegistroDatanet CortarRegistroDatanet(QStringView linea);

// What a movement line stores.
struct MovimientoDatanet {
    QDate fechaMov;
    std::optional<QDate> vencimiento;  // nothing when the field is blank
    QString tc;                        // the three characters right-justified in four
    QString comprobante;               // twelve characters, trailing blanks kept
    QString concepto;                  // twenty-five characters, trailing blanks kept
    Moneda importe;                    // negative for a debit
};

// A movement line read: the movement, or why it cannot be stored.
struct LecturaDatanet {
    std::optional<MovimientoDatanet> movimiento;
    QString problema;  // the date or the amount field named, when the line cannot be stored
};
LecturaDatanet LeerMovimientoDatanet(const RegistroDatanet& registro);

// An 8-character date field: "yyyymmdd", "ddmmyyyy", "ddmmyy" or "dd/mm/yy". Nothing when it is
// not a date.
std::optional<QDate> LeerFechaDatanet(QStringView campo);

// Single-byte text of the bank service (Windows-1252) as Unicode.
QString DecodificarWindows1252(QByteArrayView bytes);

// Walks the lines of a file as it reads it, ended by CR LF, LF or CR. A last line without an end
// counts; an end at the very end of the file opens no further line. Only the first `largoMaximo`
// bytes of a line are kept (the rest is read past), so a file without line ends cannot fill the
// memory.
class LectorLineas {
  public:
    explicit LectorLineas(QIODevice& entrada, qsizetype largoMaximo = 4096)
        : entrada_(entrada), largoMaximo_(largoMaximo) {}
    // The next line, valid until the next call; false at the end of the file.
    bool siguiente(QByteArrayView& linea);
    qint64 numeroLinea() const { return numero_; }

  private:
    bool llenar();

    QIODevice& entrada_;
    qsizetype largoMaximo_;
    QByteArray buffer_;
    qsizetype pos_ = 0;
    QByteArray linea_;
    bool crPendiente_ = false;  // the last line ended in CR: a LF at the start of the next read goes
    qint64 numero_ = 0;
};

}  // namespace trelvada::importacion
