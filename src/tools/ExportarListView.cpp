/*
 * Writes the rows of a list to an .xlsx file through libxlsxwriter and opens the result. The
 * columns wide enough to export are chosen first; the rows are then written cell by cell while the
 * longest text and the presence of dates are recorded per column. Titles and widths come after the
 * rows because the widths depend on those records. The workbook is written out when Libro closes
 * it, so success is known at that point and the file is opened after it.
 */
#include "tools/ExportarListView.h"

#include <xlsxwriter.h>

#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/Dialogos.h"
#include "platform/Entorno.h"
#include "platform/Mensajes.h"
#include "session/Dll_Display.h"
#include "tools/Mensajes.h"

namespace trelvada::herramientas {

namespace {

// The limit itself is out: a column of 50 twips is skipped and one of 51 is exported.
constexpr double kAnchoMinimo = 50.0;

struct ColumnaExportada {
    int columna;  // position in the list
    int hoja;     // sheet column, from 0
    QString titulo;
    double ancho;  // twips
};

// hoja is the number of columns kept so far, so the sheet has no gaps: with widths 900, 0 and
// 1200, list columns 0 and 2 become sheet columns 0 and 1. A vector as long as this result can be
// indexed by hoja.
std::vector<ColumnaExportada> columnasExportadas(const ListaVista& lista) {
    std::vector<ColumnaExportada> r;
    for (int c = 0; c < lista.cantidadColumnas(); ++c)
        if (lista.anchoColumna(c) > kAnchoMinimo)
            r.push_back(
                {c, static_cast<int>(r.size()), lista.tituloColumna(c), std::round(lista.anchoColumna(c))});
    return r;
}

// A spreadsheet keeps fifteen significant digits of a number: an amount with more cannot be a
// number there without changing.
bool cabeEnNumero(Moneda m) {
    // Counting starts at the first digit that is not zero and includes later zeros: 0.05 counts 1
    // and 1234.50 counts 6.
    int significativos = 0;
    bool empezado = false;
    for (const QChar c : m.textoExacto()) {
        if (!c.isDigit()) continue;
        if (c != QLatin1Char('0')) empezado = true;
        if (empezado) ++significativos;
    }
    return significativos <= 15;
}

lxw_datetime aFechaXlsx(const QDate& d) {
    return lxw_datetime{d.year(), d.month(), d.day(), 0, 0, 0.0};
}

// Owns the workbook; the sheet and the formats belong to it and must not be used once it is
// closed. The writing methods do not check hoja_, so the caller asks valido() first.
class Libro {
  public:
    explicit Libro(const QString& ruta) {
        libro_ = workbook_new(ruta.toLocal8Bit().constData());
        if (!libro_) return;
        hoja_ = workbook_add_worksheet(libro_, "Hoja1");
        workbook_add_worksheet(libro_, "Hoja2");
        encabezado_ = workbook_add_format(libro_);
        format_set_font_size(encabezado_, 11);
        format_set_bold(encabezado_);
        format_set_font_color(encabezado_, LXW_COLOR_WHITE);
        format_set_bg_color(encabezado_, 0x0000FF);
        format_set_border(encabezado_, LXW_BORDER_THIN);
        texto_ = workbook_add_format(libro_);
        format_set_font_size(texto_, 11);
        importe_ = workbook_add_format(libro_);
        format_set_font_size(importe_, 11);
        format_set_num_format(importe_, "#,##0.00");
        fecha_ = workbook_add_format(libro_);
        format_set_font_size(fecha_, 11);
        format_set_num_format(fecha_, "dd/mm/yyyy");
    }
    ~Libro() {
        if (libro_) workbook_close(libro_);
    }
    bool valido() const { return hoja_ != nullptr; }
    bool cerrar() {
        if (!libro_) return false;
        const lxw_error e = workbook_close(libro_);
        // workbook_close frees the workbook even when it reports an error, so the pointer is
        // dropped at once; otherwise the destructor would close it a second time.
        libro_ = nullptr;
        return e == LXW_NO_ERROR;
    }

    void titulo(int col, const QString& t) {
        worksheet_write_string(hoja_, 0, col, t.toUtf8().constData(), encabezado_);
    }
    void texto(int fila, int col, const QString& t) {
        worksheet_write_string(hoja_, fila, col, t.toUtf8().constData(), texto_);
    }
    void numero(int fila, int col, double v) { worksheet_write_number(hoja_, fila, col, v, importe_); }
    void fecha(int fila, int col, const QDate& d) {
        lxw_datetime f = aFechaXlsx(d);
        worksheet_write_datetime(hoja_, fila, col, &f, fecha_);
    }
    void ancho(int col, double unidades, bool esFecha) {
        worksheet_set_column(hoja_, col, col, unidades, esFecha ? fecha_ : nullptr);
    }

  private:
    lxw_workbook* libro_ = nullptr;
    lxw_worksheet* hoja_ = nullptr;
    lxw_format* encabezado_ = nullptr;
    lxw_format* texto_ = nullptr;
    lxw_format* importe_ = nullptr;
    lxw_format* fecha_ = nullptr;
};

}  // namespace

QString ExportarListView(const ListaVista& lista, const OpcionesExportacion& opciones,
                         sesion::Dll_Display& aviso, Escritorio& escritorio, Dialogos& dialogos,
                         const Reloj& reloj, const QString& carpeta) {
    const auto columnas = columnasExportadas(lista);
    const QString ruta =
        QDir(carpeta).filePath(QStringLiteral("Trelvada-%1.xlsx")
                                   .arg(reloj.ahora().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"))));
    Libro libro(ruta);

    // Column widths: the list's width (90 twips a unit); a date column is fitted to its content,
    // which the library cannot measure itself.
    std::vector<bool> esFecha(columnas.size(), false);
    std::vector<qsizetype> largoMaximo(columnas.size(), 0);
    for (const auto& c : columnas) {
        // The title counts towards the longest text. columnasFecha counts from 1, so a 3 marks
        // hoja 2, and the default -1 matches no column.
        largoMaximo[c.hoja] = c.titulo.size();
        for (int d : opciones.columnasFecha)
            if (d - 1 == c.hoja) esFecha[c.hoja] = true;
    }

    aviso.CartelInicio(QStringLiteral("Exportando a Excel"), false);
    int filaHoja = 1;  // row 1 (index 0) is the header, row 2 stays empty
    for (qint64 f = 0; f < lista.cantidadFilas() && libro.valido(); ++f) {
        if (opciones.soloMarcadas && !lista.marcada(f)) continue;
        // Advances for exported rows alone, so unmarked ones leave no gap; the first lands on
        // index 2, which is row 3.
        ++filaHoja;
        for (const auto& c : columnas) {
            const QString t = lista.texto(f, c.columna).trimmed();
            if (c.columna > 0)
                aviso.Actualizar(QStringLiteral("Exportando a Excel"), QStringLiteral("Espere Por Favor"), t);
            largoMaximo[c.hoja] = std::max(largoMaximo[c.hoja], t.size());
            if (c.columna == 0) {
                libro.texto(filaHoja, c.hoja, t);
                continue;
            }
            // An amount is asked for before a date, and an invalid date falls through to the shown
            // text.
            if (const auto importe = lista.importe(f, c.columna)) {
                // An amount a spreadsheet number cannot hold goes as its exact text.
                if (cabeEnNumero(*importe))
                    libro.numero(filaHoja, c.hoja, importe->textoExacto().toDouble());
                else
                    libro.texto(filaHoja, c.hoja, importe->textoExacto());
            } else if (const auto d = lista.fecha(f, c.columna); d && d->isValid()) {
                libro.fecha(filaHoja, c.hoja, *d);
                esFecha[c.hoja] = true;
            } else {
                libro.texto(filaHoja, c.hoja, t);
            }
        }
    }
    aviso.CartelCerrar();
    const auto noSeEscribio = [&] {
        dialogos.mensaje(mensajes::noSeEscribioExportacion(ruta), estilo::kExclamacion,
                         trelvada::mensajes::kTituloAvisoUsuario);
        return QString();
    };
    if (!libro.valido()) return noSeEscribio();

    for (const auto& c : columnas) {
        libro.titulo(c.hoja, c.titulo);
        // A date column whose longest text has 10 characters gets 12 units; another column of 1800
        // twips gets 20.
        const double unidades = esFecha[c.hoja]
                                    ? std::max<double>(10.0, static_cast<double>(largoMaximo[c.hoja]) + 2.0)
                                    : c.ancho / 90.0;
        libro.ancho(c.hoja, unidades, esFecha[c.hoja]);
    }
    if (!libro.cerrar()) return noSeEscribio();
    AbrirOAvisar(escritorio, dialogos, ruta, mensajes::kLaExportacion);
    return ruta;
}

}  // namespace trelvada::herramientas
