/*
 * Turns a table name into the columns a lookup needs, then lets the person pick a row and hands
 * its key back through the caller's own variables. AplicarDescriptor tries the exact names in
 * kReglas first and the prefix rules only when none fits. ConsultaTabla writes that result to its
 * arguments, checks each name that goes into the SQL text, builds the statement and opens the
 * list. KeyCol therefore changes meaning on the way: it leaves the descriptor as a column name and
 * ends as the chosen key's value.
 */
#include "tools/ConsultaTabla.h"

#include <QFileInfo>
#include <algorithm>
#include <iterator>

#include "platform/Comunes.h"
#include "platform/Error.h"
#include "platform/Mensajes.h"
#include "platform/SqlTexto.h"

namespace trelvada::herramientas {

namespace {

// One named table. A null `clave` means the key is derived: "ID" followed by the name from
// position `desde` (0-based), with one trailing S removed when `quitarS`.
struct Regla {
    const char* nombre;
    // May hold several comma-separated columns, as for MA_CHOFERES; it goes into the select list
    // as written.
    const char* desc;
    const char* clave;
    // kVacio here gives an empty ExtraCol, and then no third column is requested or returned.
    const char* extra;
    // Skips the table's prefix: 5 for "V_TA_" or "P_TA_", 3 for "TA_". V_TA_Bancos from 5 is
    // "Bancos", which gives the key IDBanco; TA_Rubros from 3 gives IDRubro.
    int desde = 0;
    // Left false where the key keeps its plural: P_TA_Areas gives IDAreas. A name without a final
    // S, such as V_TA_Deposito, is unaffected by true.
    bool quitarS = false;
};

constexpr const char* kVacio = "";

// In the order the suite tests them; only the first match counts.
const Regla kReglas[] = {
    {"vt_proveedores", "Razon_Social", "Codigo", kVacio},
    {"vt_clientes", "Razon_Social", "Codigo", kVacio},
    {"TA_COMPROBANTES", "Descripcion", "Codigo", kVacio},
    {"V_TA_Cpte", "Descripcion", "Codigo", kVacio},
    {"V_TA_PERCEPCION", "DESCRIPCION", "IDPERCEPCION", kVacio},
    {"V_TA_RETENCIONES", "DESCRIPCION", "IDRETENCION", kVacio},
    {"V_TA_UNIDADNEGOCIO", "DESCRIPCION", "CODIGO", kVacio},
    {"V_ta_PoliticaPrecios", "Descripcion", "codigo", kVacio},
    {"V_TA_CATEGORIAARTICULO", "DESCRIPCION", "idcategoria", kVacio},
    // Views of the V_TA group.
    {"V_TA_Cajas", "DESCRIPCION", "IDCajas", kVacio},
    {"V_TA_Bancos", "DESCRIPCION", nullptr, kVacio, 5, true},
    {"V_TA_MotivoVta", "DESCRIPCION", nullptr, kVacio, 5, true},
    {"V_TA_MotivoCpra", "DESCRIPCION", nullptr, kVacio, 5, true},
    {"V_TA_Deposito", "DESCRIPCION", nullptr, kVacio, 5, true},
    {"V_TA_Tecnicos", "NOMBRE", nullptr, kVacio, 5, true},
    {"V_TA_Tareas", "DESCRIPCION", nullptr, kVacio, 5, true},
    {"V_TA_Unidad", "DESCRIPCION", nullptr, kVacio, 5, true},
    {"V_TA_TipoArticulo", "DESCRIPCION", "IDTIPO", kVacio},
    {"V_TA_Rubros", "DESCRIPCION", nullptr, kVacio, 5, true},
    {"V_TA_MotivoStock", "DESCRIPCION", nullptr, kVacio, 5, true},
    {"V_TA_CPRA_VTA", "DESCRIPCION", "IDCOND_CPRA_VTA", kVacio},
    {"V_TA_CATEGORIA", "DESCRIPCION", nullptr, kVacio, 5, true},
    {"V_TA_DESTINO", "DESCRIPCION", nullptr, kVacio, 5, true},
    {"V_TA_ORIGEN", "DESCRIPCION", nullptr, kVacio, 5, true},
    // Personnel tables (P group).
    {"P_TA_NIVELESTUDIO", "Descripcion", nullptr, kVacio, 5, true},
    {"P_TA_CONOCIMIENTOS", "Descripcion", nullptr, kVacio, 5, true},
    {"P_TA_Categorizacion", "Descripcion", nullptr, kVacio, 5, true},
    {"P_TA_CentroMedico", "Descripcion", nullptr, kVacio, 5, true},
    {"P_TA_FormasDePago", "Descripcion", nullptr, kVacio, 5, true},
    {"P_MA_Empresas", "NombreEmpresa", nullptr, kVacio, 5, true},
    {"P_TA_ZONARESIDENCIA", "Descripcion", nullptr, kVacio, 5, true},
    {"P_TA_ObraSocial", "Descripcion", nullptr, kVacio, 5, true},
    {"P_TA_MotivoEgreso", "Descripcion", nullptr, kVacio, 5, true},
    {"P_TA_Grupos", "Descripcion", nullptr, kVacio, 5, true},
    {"P_TA_EstadoBusqueda", "Descripcion", nullptr, kVacio, 5, true},
    {"P_TA_Areas", "Descripcion", nullptr, kVacio, 5, false},
    {"P_TA_IDIOMAS", "Descripcion", nullptr, kVacio, 5, true},
    {"P_TA_TITULOs", "Descripcion", nullptr, kVacio, 5, true},
    {"P_TA_ESTADOPOSTULANTE", "Descripcion", nullptr, kVacio, 5, true},
    {"P_TA_Parentesco", "Descripcion", nullptr, kVacio, 5, true},
    {"P_TA_EstadoCivil", "Descripcion", nullptr, kVacio, 5, true},
    {"P_SINDICATOS", "Descripcion", "IdSindicato", kVacio},
    {"P_TA_Funciones", "DESCRIPCION", nullptr, kVacio, 5, false},
    // Stock tables (TA group).
    {"TA_Categoria", "DESCRIPCION", nullptr, kVacio, 3, true},
    {"TA_Deposito", "DESCRIPCION", nullptr, kVacio, 3, true},
    {"TA_MotivoStock", "DESCRIPCION", nullptr, kVacio, 3, true},
    {"TA_TipoArticulo", "DESCRIPCION", "IDTIPO", kVacio},
    {"TA_Rubros", "DESCRIPCION", nullptr, kVacio, 3, true},
    {"P_MA_Clientes", "RAZON_SOCIAL", "IDCLIENTE", kVacio},
    {"TA_Cpte", "DESCRIPCION", "CODIGO", "DESCRIPCION"},
    {"V_TA_VENDEDORES", "NOMBRE", "idvendedor", "NOMBRE"},
    {"V_MA_ARTICULOS", "DESCRIPCION", nullptr, "DESCRIPCION", 5, true},
    {"V_MV_COTIZAR", "COT_OBSERVACIONES", "IDARTICULO", "COT_OBSERVACIONES"},
    {"MA_ARTICULOS", "DESCRIPCION", nullptr, "DESCRIPCION", 3, true},
    {"MA_MODELOS", "NOMBRE", "NOMBRE", "NOMBRE"},
    {"MA_CHOFERES", "APELLIDO, NOMBRES", "CODIGO", "NOMBRES"},
    {"MA_DESTINATARIOS", "NOMBRE", "CODIGO", "NOMBRE"},
    {"MA_VEHICULOS", "PATENTE,TIPO_VEHICULO,MODELO,TIPO", "PATENTE", "MODELO"},
    {"MV_EJERCICIOS", "DESCRIPCION", "PERIODO", "DESCRIPCION"},
    {"TA_USUARIOS", "NOMBRE", "NOMBRE", kVacio},
};

using comun::igual;

// Replaces all three columns together, so the caller's own columns survive only when no rule
// reaches this function.
void fijar(DescriptorTabla& d, const char* desc, const QString& clave, const char* extra) {
    d.DescCol = QLatin1String(desc);
    d.KeyCol = clave;
    d.ExtraCol = QLatin1String(extra);
}

// The prefix rules, for names without a row of their own.
void aplicarPrefijo(DescriptorTabla& d) {
    // Both prefixes are upper-cased once, so every comparison below must use upper-case literals.
    // A name shorter than the prefix is simply taken whole.
    const QString tres = d.Table.left(3).toUpper();
    const QString seis = d.Table.left(6).toUpper();
    if (tres == QLatin1String("TA_")) {
        fijar(d, "DESCRIPCION", QStringLiteral("CODIGO"), "DESCRIPCION");
    } else if (tres == QLatin1String("MA_")) {
        // Six characters are compared, so any name that begins this way is covered: MA_PROVEEDORES
        // gives "MA_PRO" and so Razon_Social with Codigo. Names listed in kReglas, such as
        // MA_CHOFERES, never get here.
        static const char* const kRazonSocial[] = {"MA_PRO", "MA_VEN", "MA_TRA", "MA_CON", "MA_AGE"};
        if (std::find_if(std::begin(kRazonSocial), std::end(kRazonSocial),
                         [&](const char* p) { return seis == QLatin1String(p); }) != std::end(kRazonSocial))
            fijar(d, "Razon_Social", QStringLiteral("Codigo"), "Razon_Social");
        else if (seis == QLatin1String("MA_CLI"))
            fijar(d, "Razon_Social", QStringLiteral("Codigo"), "Codigo_sucursal");
        else
            fijar(d, "Descripcion", QStringLiteral("Codigo"), "Descripcion");
    } else if (tres == QLatin1String("[MA")) {
        // The opening bracket counts as one of the six characters. Other bracketed names keep the
        // caller's columns, as do MV_ names outside the next branch.
        if (seis == QLatin1String("[MA_CA")) fijar(d, "nombre", QStringLiteral("Codigo"), "nombre");
    } else if (tres == QLatin1String("MV_")) {
        if (seis == QLatin1String("MV_PRO")) fijar(d, "ASUNTO", QStringLiteral("ID"), "ASUNTO");
    }
}

// Accepts a star standing alone, blanks around it allowed, or a list in which every
// comma-separated part passes the identifier check after trimming.
bool esListaColumnas(const QString& lista) {
    if (lista.trimmed() == QLatin1String("*")) return true;
    const QStringList partes = lista.split(QLatin1Char(','));
    return std::all_of(partes.begin(), partes.end(),
                       [](const QString& p) { return sql::esIdentificador(p.trimmed()); });
}

void exigir(bool valido, const QString& nombre) {
    if (!valido)
        throw ErrorTrelvada(errores::kIdentificador, trelvada::mensajes::nombreNoValido(nombre),
                            QStringLiteral("ConsultaTabla"));
}

// "select " + columns + " from " + table + " " + condition, from checked names only.
QString sentencia(const QString& columnas, const QString& tabla, const QString& condicion) {
    // SQL placeholders can stand for values but not for table or column names, so names have to be
    // joined in as text. That is why the callers of this function must run exigir on them first;
    // the condition is inserted unchanged.
    return QStringLiteral("select ") + columnas + QStringLiteral(" from ") + tabla + QLatin1Char(' ') +
           condicion;
}

// Compares whole names, not substrings: NOMBRE does not count as present in "APELLIDO, NOMBRES",
// while NOMBRES does, despite the blank before it. A star is not expanded, so a column it would
// cover counts as not selected.
bool seleccionada(const QString& columnas, const QString& columna) {
    const QStringList partes = columnas.split(QLatin1Char(','));
    return std::any_of(partes.begin(), partes.end(), [&](const QString& p) {
        return p.trimmed().compare(columna.trimmed(), Qt::CaseInsensitive) == 0;
    });
}

}  // namespace

void AplicarDescriptor(DescriptorTabla& d) {
    // The whole name must match, so the order matters only between rows with the same name.
    const auto regla = std::find_if(std::begin(kReglas), std::end(kReglas),
                                    [&](const Regla& r) { return igual(d.Table, r.nombre); });
    if (regla != std::end(kReglas)) {
        QString clave;
        if (regla->clave) {
            clave = QLatin1String(regla->clave);
        } else {
            // The key takes the caller's spelling of the name: "v_ta_bancos" gives "IDbancos" here
            // and "IDbanco" after the chop.
            clave = QStringLiteral("ID") + d.Table.mid(regla->desde);
            if (regla->quitarS && clave.endsWith(QLatin1Char('s'), Qt::CaseInsensitive)) clave.chop(1);
        }
        fijar(d, regla->desc, clave, regla->extra);
        // The table is renamed only after its columns are set, since the rule was found and any
        // key derived under the old name. The new name is not looked up again in this call.
        if (igual(d.Table, "TA_COMPROBANTES") || igual(d.Table, "V_TA_Cpte"))
            d.Table = QStringLiteral("VT_TA_Cpte");
    } else {
        aplicarPrefijo(d);
    }
    // Runs last on purpose: the TA_ prefix rule has already given this table DESCRIPCION and
    // CODIGO, and this call overrides them.
    if (igual(d.Table, "ta_codigospostales")) fijar(d, "LOCALIDAD", QStringLiteral("cp"), "LOCALIDAD");
}

void ConsultaTabla(Dialogos& dialogos, QString& Table, QString& DescCol, QString& KeyCol, QString& ExtraCol,
                   bool Mode, const QString& Where, const QVariantList& valoresWhere,
                   const QString& archivoConsultas) {
    // An untouched copy, needed because the arguments are overwritten before the list is shown and
    // must be restored if the database refuses it.
    const DescriptorTabla delLlamador{Table, DescCol, KeyCol, ExtraCol};
    DescriptorTabla d = delLlamador;
    AplicarDescriptor(d);
    // Written back before the early return below, so a caller that gets no list still receives the
    // descriptor's columns.
    Table = d.Table;
    DescCol = d.DescCol;
    KeyCol = d.KeyCol;
    ExtraCol = d.ExtraCol;

    const bool hayDefiniciones = QFileInfo(archivoConsultas).isFile();
    if (!hayDefiniciones && !Mode) return;

    if (hayDefiniciones) {
        // The rule has already given both tables the key "Codigo"; this changes only the spelling
        // used in the statement and the request.
        if (igual(Table, "VT_CLIENTES") || igual(Table, "VT_PROVEEDORES")) KeyCol = QStringLiteral("CODIGO");
    } else if (DescCol.trimmed().isEmpty()) {
        // A name no rule knows may arrive without a description column; the star then shows the
        // whole row, with the key still added after it.
        DescCol = QStringLiteral(" * ");
    }
    // Must stay ahead of the string building below, which joins these names into the SQL unquoted.
    exigir(sql::esIdentificador(Table), Table);
    exigir(esListaColumnas(DescCol), DescCol);
    exigir(sql::esIdentificador(KeyCol), KeyCol);

    PedidoLista pedido;
    pedido.titulo = Table;
    pedido.columnaClave = KeyCol;
    pedido.valores = valoresWhere;
    // The key follows the description: MA_DESTINATARIOS gives "NOMBRE,CODIGO", and the statement
    // becomes "select NOMBRE,CODIGO from MA_DESTINATARIOS" plus the condition.
    QString columnas = DescCol + QLatin1Char(',') + KeyCol;
    // Without a definition file the extra column is neither checked nor requested, and ExtraCol
    // keeps the column's name at the end.
    if (hayDefiniciones && !ExtraCol.isEmpty()) {
        exigir(sql::esIdentificador(ExtraCol.trimmed()), ExtraCol);
        pedido.columnasExtra = {ExtraCol};
        // The list returns the extra column's value, so it must select it.
        if (!seleccionada(columnas, ExtraCol)) columnas += QLatin1Char(',') + ExtraCol.trimmed();
    }
    pedido.sentencia = sentencia(columnas, Table, Where);

    const auto eleccion = dialogos.elegirDeLista(pedido);
    // A list the database refused said so: like any other error, it leaves the caller's values.
    if (dialogos.listaRechazada()) {
        Table = delLlamador.Table;
        DescCol = delLlamador.DescCol;
        KeyCol = delLlamador.KeyCol;
        ExtraCol = delLlamador.ExtraCol;
        return;
    }
    // No choice and a choice with an empty key are treated alike from here on.
    const QString elegido = eleccion ? eleccion->clave : QString();
    KeyCol = elegido;
    if (hayDefiniciones) {
        // Testing the key also protects the next branch: a non-empty key means eleccion holds a
        // value. If the row brought no extras, ExtraCol keeps the column name.
        if (elegido.isEmpty())
            ExtraCol.clear();
        else if (!eleccion->extras.isEmpty())
            ExtraCol = eleccion->extras.first();
    }
}

}  // namespace trelvada::herramientas
