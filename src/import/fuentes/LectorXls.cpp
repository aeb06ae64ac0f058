/*
 * Loads the sheets of an .xls workbook into an OutsideSource through freexl, one table per sheet.
 * The bytes are read once into a private copy; FaltanteDeLibro checks them for a cut before freexl
 * opens that copy by its path. Each sheet is then selected and measured, its first row becomes the
 * column names, and valorCelda converts the remaining cells row by row between empezarCarga and
 * finCarga. A sheet whose name, selection or size freexl does not give is passed over.
 */
#include "import/fuentes/LectorXls.h"

#include <freexl.h>

#include <QFile>

#include "import/fuentes/ArchivoLeido.h"
#include "import/fuentes/LibroCompuesto.h"
#include "import/fuentes/Mensajes.h"
#include "import/fuentes/OutsideSource.h"
#include "platform/Error.h"

namespace trelvada::importacion {

namespace {

// Owns the freexl handle. Copying is deleted because two owners would close the same handle twice.
// The destructor looks at the handle and not at the status, so a handle left by a failed open is
// closed too.
class Libro {
  public:
    explicit Libro(const QString& ruta) { estado_ = freexl_open(QFile::encodeName(ruta).constData(), &h_); }
    ~Libro() {
        if (h_) freexl_close(h_);
    }
    Libro(const Libro&) = delete;
    Libro& operator=(const Libro&) = delete;
    bool abierto() const { return estado_ == FREEXL_OK && h_; }
    const void* h() const { return h_; }

  private:
    const void* h_ = nullptr;
    int estado_ = FREEXL_OK;
};

[[noreturn]] void fallo(const QString& ruta, const QString& que) {
    throw ErrorTrelvada(errores::kArchivo, mensajes::noSePudoLeerElLibro(ruta, que),
                        mensajes::kOrigenExterno);
}

// Reads from the sheet selected last. freexl gives dates and times as text, so they share the text
// case; fromUtf8 copies the characters, so the result does not depend on the library's memory. An
// empty cell, or one that cannot be read, is Null.
QVariant valorCelda(const void* h, unsigned int fila, unsigned short col) {
    FreeXL_CellValue v;
    if (freexl_get_cell_value(h, fila, col, &v) != FREEXL_OK) return QVariant();
    switch (v.type) {
        case FREEXL_CELL_INT:
            return QVariant::fromValue<qint64>(v.value.int_value);
        case FREEXL_CELL_DOUBLE:
            return v.value.double_value;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
            return v.value.text_value ? QVariant(QString::fromUtf8(v.value.text_value)) : QVariant();
        default:
            return QVariant();
    }
}

}  // namespace

void LectorXls::cargarArchivo(const QString& ruta, OutsideSource& destino) {
    // The library reads a copy of the file read once, never the file another program may change.
    const CopiaPrivada copia(destino.leerArchivo(ruta), ruta);
    // The reader would take the sheets' cells up to a cut and no further: a workbook cut short is
    // refused whole.
    if (!copia.bytes().isEmpty())
        if (const auto falta = FaltanteDeLibro(copia.bytes()))
            throw ErrorTrelvada(errores::kArchivo, mensajes::libroIncompleto(ruta, *falta),
                                mensajes::kOrigenExterno);
    // Declared after `copia`, so the handle closes before the copy is destroyed.
    Libro libro(copia.ruta());
    if (!libro.abierto()) fallo(ruta, mensajes::kNoEsLibroDeExcel);
    unsigned int info = 0;
    if (freexl_get_info(libro.h(), FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED)
        fallo(ruta, mensajes::kLibroConContrasena);
    unsigned int hojas = 0;
    if (freexl_get_info(libro.h(), FREEXL_BIFF_SHEET_COUNT, &hojas) != FREEXL_OK)
        fallo(ruta, mensajes::kLibroSinHojas);

    // freexl takes the sheet index as an unsigned short; the bound keeps the cast below from
    // wrapping round to sheet 0.
    for (unsigned int i = 0; i < hojas && i <= 0xFFFF; ++i) {
        const auto indice = static_cast<unsigned short>(i);
        const char* nombre = nullptr;
        if (freexl_get_worksheet_name(libro.h(), indice, &nombre) != FREEXL_OK || !nombre) continue;
        // The selection is state of the handle: the dimensions and every cell read below refer to
        // this sheet, so it must come first.
        if (freexl_select_active_worksheet(libro.h(), indice) != FREEXL_OK) continue;
        unsigned int filas = 0;
        unsigned short columnas = 0;
        if (freexl_worksheet_dimensions(libro.h(), &filas, &columnas) != FREEXL_OK) continue;

        const QString tabla = QString::fromUtf8(nombre) + QLatin1Char('$');
        QStringList encabezado;
        for (unsigned short c = 0; c < columnas; ++c) {
            // Row 0 holds the names. An empty heading is passed on as an empty string, to keep the
            // later columns in their places.
            const QVariant v = filas > 0 ? valorCelda(libro.h(), 0, c) : QVariant();
            encabezado << (v.isNull() ? QString() : v.toString());
        }
        const QStringList usadas = destino.crearTabla(tabla, encabezado);
        destino.empezarCarga(tabla, static_cast<int>(usadas.size()));
        QVariantList valores;
        // Starts after the heading row: a sheet of 10 rows loads 9.
        for (unsigned int f = 1; f < filas; ++f) {
            valores.clear();
            for (unsigned short c = 0; c < columnas; ++c) valores << valorCelda(libro.h(), f, c);
            destino.agregarFila(valores);
        }
        destino.finCarga();
    }
}

}  // namespace trelvada::importacion
