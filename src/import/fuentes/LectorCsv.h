#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <vector>

class QIODevice;

namespace trelvada::importacion {

class OutsideSource;

// Delimited text files (.csv, .txt): the separator is whichever of TAB, ";" and "," the first
// line holds most of, outside quotes; the first line names the columns; fields may be quoted
// with '"' ("" inside stands for one quote) and may then span lines. A column whose every value
// is a plain number ("-12", "1234.56", no leading zeros) is loaded as numbers, any other as text,
// so voucher numbers such as "000123" keep their zeros; a plain number of more than 15 digits,
// which a double cannot hold exactly, or of more than four decimals stays text. So does a column
// whose only marks are each followed by three digits ("12.500", "3.200"): its "." groups
// thousands, as the import reads it (NotacionImporte.h). Empty fields are Null.
//
// The file is read once, whole (LeerArchivoEntero: a file that changes meanwhile is refused); its
// text is then gone through twice, once to learn the columns' kinds, once to load. A file that ends
// inside a quoted field was cut short and is refused as a whole; so is a file without even a header
// line.
class LectorCsv {
  public:
    struct Campo {
        QString texto;
        bool citado = false;
    };
    using Fila = std::vector<Campo>;
    using AlLeerFila = std::function<void(Fila&)>;

    // Cuts text fed in pieces of any size into rows.
    class Analizador {
      public:
        explicit Analizador(QChar separador) : separador_(separador) {}
        void agregar(QStringView texto, const AlLeerFila& alLeer);
        // Ends the input, handing over the last row. False when it ended inside a quoted field.
        bool terminar(const AlLeerFila& alLeer);

      private:
        void cerrarCampo();
        void cerrarFila(const AlLeerFila& alLeer);
        void caracter(QChar c, const AlLeerFila& alLeer);

        QChar separador_;
        Fila fila_;
        Campo campo_;
        bool enComillas_ = false;
        bool comillaPendiente_ = false;  // a '"' inside quotes: closing, or the first of ""
        bool crPendiente_ = false;       // a CR that a LF may follow
        bool hayAlgo_ = false;           // the line has a character besides blanks
    };

    static QChar separadorDe(QStringView texto);
    // Every row of a whole text.
    static std::vector<Fila> filas(const QString& texto, QChar separador);

    // The table for a file: its name up to the first ".".
    static QString nombreTabla(const QString& ruta);

    // Loads a seekable device as table `tabla`; `avisos` receives what was put up with. Throws
    // ErrorTrelvada, naming `archivo`, when the text was cut short.
    static void cargar(QIODevice& entrada, OutsideSource& destino, const QString& tabla,
                       const QString& archivo, QStringList& avisos);
    static void cargar(const QByteArray& bytes, OutsideSource& destino, const QString& tabla,
                       QStringList& avisos);
    // Throws ErrorTrelvada when the file cannot be read, changed while read or was cut short.
    static void cargarArchivo(const QString& ruta, OutsideSource& destino, QStringList& avisos);
};

}  // namespace trelvada::importacion
