/*
 * Copies the user tables of an Access database into an OutsideSource through mdbtools. The library
 * opens a private copy of the file, and the catalog read from it is walked entry by entry. Each
 * table gets one text buffer per column, bound once and refilled by every fetched row; valorDe
 * turns that text into typed values, and the rows go to the destination between empezarCarga and
 * finCarga. A bad file, header or catalog ends the load through fallo.
 */
#include "import/fuentes/LectorMdb.h"

#include <mdbtools.h>

#include <QFile>
#include <QFileInfo>
#include <vector>

#include "import/fuentes/ArchivoLeido.h"
#include "import/fuentes/Mensajes.h"
#include "import/fuentes/OutsideSource.h"
#include "platform/Error.h"

namespace trelvada::importacion {

namespace {

[[noreturn]] void fallo(const QString& ruta, const QString& que) {
    throw ErrorTrelvada(errores::kArchivo, mensajes::noSePudoLeerLaBase(ruta, que), mensajes::kOrigenExterno);
}

// Closes the handle on every way out, exceptions included. It is declared after the private copy
// and before any Tabla, so a table is freed first, then the handle closes, then the copy goes.
struct Base {
    MdbHandle* h = nullptr;
    ~Base() {
        if (h) mdb_close(h);
    }
};

// Owns the table definition and the memory bound to it. The library keeps the addresses of the
// buffers and of the elements of `largos`, so neither may be resized or freed while rows are still
// fetched.
struct Tabla {
    MdbTableDef* t = nullptr;
    std::vector<char*> buffers;
    std::vector<int> largos;
    ~Tabla() {
        for (char* b : buffers) g_free(b);
        if (t) mdb_free_tabledef(t);
    }
};

// The library delivers values as text, so numbers are parsed here. A length of zero gives Null,
// and a number that does not parse stays as its text instead of being lost. Types without a case
// of their own, dates among them, stay text.
QVariant valorDe(int tipo, const char* texto, int largo) {
    if (largo <= 0) return QVariant();
    const QString t = QString::fromUtf8(texto, largo);
    bool ok = false;
    switch (tipo) {
        case MDB_BOOL:
        case MDB_BYTE:
        case MDB_INT:
        case MDB_LONGINT: {
            const qint64 v = t.toLongLong(&ok);
            return ok ? QVariant::fromValue<qint64>(v) : QVariant(t);
        }
        case MDB_FLOAT:
        case MDB_DOUBLE: {
            const double v = t.toDouble(&ok);
            return ok ? QVariant(v) : QVariant(t);
        }
        case MDB_OLE:
        case MDB_BINARY:
            return QVariant();
        default:
            return t;
    }
}

}  // namespace

void LectorMdb::cargarArchivo(const QString& ruta, OutsideSource& destino) {
    if (!QFileInfo(ruta).isFile()) fallo(ruta, mensajes::kBaseNoEncontrada);
    // The library reads a copy of the file read once, never the file another program may change.
    const CopiaPrivada copia(destino.leerArchivo(ruta), ruta);
    Base base;
    base.h = mdb_open(QFile::encodeName(copia.ruta()).constData(), MDB_NOFLAGS);
    if (!base.h) fallo(ruta, mensajes::kNoEsBaseDeAccess);
    // Both formats must be set before rows are fetched: dates then arrive year first, and booleans
    // as digits that valorDe can parse as integers.
    mdb_set_date_fmt(base.h, "%Y-%m-%d %H:%M:%S");
    mdb_set_boolean_fmt_numbers(base.h);
    if (!mdb_read_catalog(base.h, MDB_TABLE)) fallo(ruta, mensajes::kCatalogoIlegible);

    for (unsigned int i = 0; i < base.h->num_catalog; ++i) {
        auto* entrada = static_cast<MdbCatalogEntry*>(g_ptr_array_index(base.h->catalog, i));
        if (entrada->object_type != MDB_TABLE || mdb_is_system_table(entrada)) continue;
        Tabla tabla;
        tabla.t = mdb_read_table(entrada);
        if (!tabla.t) continue;
        if (!mdb_read_columns(tabla.t)) continue;
        mdb_rewind_table(tabla.t);

        const unsigned int n = tabla.t->num_cols;
        QStringList nombres;
        std::vector<int> tipos(n);
        // Sized in full before the binding loop, because growing `largos` later would move the
        // elements whose addresses the library holds.
        tabla.buffers.assign(n, nullptr);
        tabla.largos.assign(n, 0);
        for (unsigned int c = 0; c < n; ++c) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(tabla.t->columns, c));
            nombres << QString::fromUtf8(col->name);
            tipos[c] = col->col_type;
            tabla.buffers[c] = static_cast<char*>(g_malloc0(base.h->bind_size));
            mdb_bind_column(tabla.t, static_cast<int>(c + 1), tabla.buffers[c], &tabla.largos[c]);
        }
        const QString nombre = QString::fromUtf8(entrada->object_name);
        const QStringList usadas = destino.crearTabla(nombre, nombres);
        destino.empezarCarga(nombre, static_cast<int>(usadas.size()));
        QVariantList valores;
        while (mdb_fetch_row(tabla.t)) {
            valores.clear();
            for (unsigned int c = 0; c < n; ++c)
                valores << valorDe(tipos[c], tabla.buffers[c], tabla.largos[c]);
            destino.agregarFila(valores);
        }
        destino.finCarga();
    }
}

}  // namespace trelvada::importacion
