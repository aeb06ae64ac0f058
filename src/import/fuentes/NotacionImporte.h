#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

#include "platform/Moneda.h"

namespace trelvada::importacion {

// How a file writes its amounts is decided from all the values of a column, never from one value
// alone: "12.500" is twelve thousand five hundred in a file of whole amounts and twelve and a half
// in a file whose other values show "." as the decimal mark.
//
// A thousands mark stands after one to three whole digits (the first of them not a zero) and
// between groups of exactly three digits; a decimal mark appears once, after every thousands mark.

// What the marks of one amount text tell.
struct MarcasImporte {
    enum class Lectura { Legible, Ilegible, MasDeCuatroDecimales } lectura = Lectura::Ilegible;
    // The decimal mark the text shows by itself: "12,5", "1234.567", "1.234,56" and "1.234.567"
    // (a mark that repeats groups thousands) show one. Null when the text does not tell.
    QChar decimal;
    // A lone mark followed by exactly three digits where a thousands mark may stand ("12.500",
    // "-1,500"): thousands or decimal, as the rest of the column says.
    QChar dudosa;

    bool legible() const { return lectura == Lectura::Legible; }
};
MarcasImporte LeerMarcas(QStringView texto);

// A legible text read with `decimal` as its decimal mark ("." or ","); a null `decimal` reads a
// text whose marks all group thousands. Nothing when the text is not legible that way or lies past
// the money range (`fueraDeRango` then tells which).
std::optional<Moneda> ImporteConNotacion(QStringView texto, QChar decimal, bool* fueraDeRango = nullptr);

// The amount texts of a source, column by column, read as each column writes them. Each value is
// first read by its own marks (a doubtful mark as thousands); once every value is in, a column
// whose other values show the doubtful mark as its decimal mark has those values read again.
class ImportesPorColumna {
  public:
    // A value and where it came from.
    struct Muestra {
        qint64 registro = 0;
        QString texto;
    };
    // A column whose values show both marks as the decimal one, or that writes its only marks,
    // each followed by three digits, as "." in one value and "," in another.
    struct Contradiccion {
        QString columna;
        Muestra primera, segunda;  // in the order of the source
    };
    // A column whose marks were all read as thousands marks for want of a decimal mark.
    struct LecturaEnMiles {
        QString columna;
        Muestra ejemplo;
        Moneda importe;  // what the example was read as
    };

    // The amount text of the record `registro` from column `columna`, as the import reads it (with
    // the sign its column gives it); `indice` is where the caller keeps its movement; `celda`, when
    // given, is the value as the file holds it, for the messages. Texts that are not legible tell
    // nothing and are left out.
    void agregar(const QString& columna, QStringView texto, qint64 registro, qsizetype indice,
                 QStringView celda = {});

    // Once every value is in: the first column that contradicts itself.
    std::optional<Contradiccion> contradiccion() const;
    // The movements whose amount the column's notation reads otherwise than their text alone.
    struct Releido {
        qsizetype indice;
        Moneda importe;
    };
    std::vector<Releido> releidos() const;
    std::vector<LecturaEnMiles> enMiles() const;

  private:
    struct Columna {
        QString nombre;
        std::optional<Muestra> decimalPunto, decimalComa;  // the first value showing each
        std::optional<Muestra> dudosaPunto, dudosaComa;
        // Each doubtful value read with its mark as the decimal one, by the mark.
        std::vector<Releido> comoDecimalPunto, comoDecimalComa;
        std::optional<Contradiccion> contradiccion() const;
        QChar decimal() const;
    };
    Columna& columna(const QString& nombre);

    std::vector<Columna> columnas_;
};

}  // namespace trelvada::importacion
