#pragma once

// The walk of every command of the reconciliation window through the real window (offscreen): the
// commands of the enumeration, declared or not, each prepared to reach its longest road, so that a
// command forgotten in a declaration, or added later, fails the same tables.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <array>
#include <set>

#include "VolcadoTablas.h"
#include "endtoend/CaminoConciliacion.h"
#include "import/DatosManual.h"
#include "import/forms/FrmArchivo.h"
#include "platform/ClsEquipo.h"
#include "platform/Mensajes.h"
#include "reconciliation/loading/RecargaConciliacion.h"
#include "reconciliation/store/AlmacenConciliacion.h"

namespace trelvada::prueba {

// The commands by name, in the enumeration's order: a command added there fails to compile here
// until the walk knows it.
inline constexpr std::array<const char*, static_cast<size_t>(Comando::Ultimo) + 1> kNombres = {
    "Nuevo",
    "Borrar",
    "Grabar",
    "Consultar",
    "Reporte",
    "Cerrar",
    "Cancelar",
    "Finalizar",
    "Importar",
    "Comparar",
    "CargaManual",
    "EliminarMov",
    "Actualizar",
    "Buscar",
    "VerCuenta",
    "Cargar",
    "Aplicar",
    "QuitarIzquierda",
    "QuitarDerecha",
    "CargarAsiento",
    "SelTodoIzq",
    "SelTodoDer",
    "VerConciliados",
    "CorregirCobranza",
    "CorregirAsiento",
    "AccesoCobranzas",
    "GuardarConfiguracion",
    "CampoImportado",
    "TipoDatos",
    "Separador",
    "OtroSeparador",
    "ArchivoGenerico",
    "ArchivoDatanet",
    "VerAsiento",
    "ExportarIzquierda",
    "ExportarDerecha",
    "EliminarDeConciliacion"};
static_assert(kNombres.back() != nullptr);

// One walk of the table: a command of the enumeration; "Importar" once more for the DATANET file,
// and the window's close button, which is "CERRAR" when the toolbar's button is not there.
struct CasoComando {
    Comando comando;
    enum class Via { Comando, Datanet, CierreDeVentana } via = Via::Comando;
};

inline std::string nombreDe(const CasoComando& c) {
    switch (c.via) {
        case CasoComando::Via::Datanet:
            return "ImportarDatanet";
        case CasoComando::Via::CierreDeVentana:
            return "CierreDeVentana";
        case CasoComando::Via::Comando:
            break;
    }
    return kNombres[static_cast<size_t>(c.comando)];
}

inline std::vector<CasoComando> todosLosComandos() {
    std::vector<CasoComando> r;
    for (int i = 0; i <= static_cast<int>(Comando::Ultimo); ++i) r.push_back({static_cast<Comando>(i)});
    r.push_back({Comando::Importar, CasoComando::Via::Datanet});
    r.push_back({Comando::Cerrar, CasoComando::Via::CierreDeVentana});
    return r;
}

// A mark a person made and did not save: a row of a side, its check and its link text.
struct Marca {
    Lado lado;
    qint64 id;
    bool marcada;
    QString vinculo;
    bool operator<(const Marca& o) const {
        return std::tie(lado, id, marcada, vinculo) < std::tie(o.lado, o.id, o.marcada, o.vinculo);
    }
    bool operator==(const Marca& o) const {
        return std::tie(lado, id, marcada, vinculo) == std::tie(o.lado, o.id, o.marcada, o.vinculo);
    }
};

// The commands of the walk that write the reconciliation's tables or the journal, when every
// question is answered "Sí": the writing commands, and those that save unsaved work first.
inline bool escribe(const CasoComando& c, bool banco) {
    static const std::set<Comando> kEscriben = {
        Comando::Grabar, Comando::Finalizar, Comando::Borrar, Comando::QuitarIzquierda,
        Comando::QuitarDerecha, Comando::EliminarDeConciliacion, Comando::Actualizar, Comando::Cargar,
        Comando::CargarAsiento, Comando::Aplicar, Comando::CorregirCobranza,
        // The ticks and links "Comparar" left are saved first.
        Comando::Cancelar, Comando::VerConciliados};
    static const std::set<Comando> kDelExtracto = {Comando::Importar, Comando::CargaManual,
                                                   Comando::EliminarMov};
    if (c.via == CasoComando::Via::CierreDeVentana) return true;
    if (kDelExtracto.count(c.comando)) return banco;  // account mode has no statement side
    return kEscriben.count(c.comando) > 0;
}

class CadaComando : public CaminoConciliacion {
  public:
    // How the window stands with nothing open (recorrerSinAbrir).
    enum class SinAbrir { Periodo, Guardada, Nada };

  protected:
    explicit CadaComando(const QString& modo) : CaminoConciliacion(modo) {
        aviso.procesarEventos = [] { QApplication::processEvents(); };
        e.ejecutar("INSERT INTO TA_USUARIOS (Nombre, Administrador) VALUES ('LUIS', 1)");
    }
    QStringList antes;  // the stored rows before the command, when a test compares them
    bool banco() const { return m.banco(); }

    // The company: a bank account (or, in account mode, a suppliers' account) with January's lines.
    void empresaDelModo() {
        cuentasDeLaEmpresa();
        if (banco()) {
            asiento(cuenta(), "2024-01-05", "D", "100.00", 1);
            asiento(cuenta(), "2024-01-10", "H", "300.00", 2, "OP");
            asiento(cuenta(), "2024-01-15", "D", "200.00", 3);
            asiento(cuenta(), "2024-01-20", "H", "50.00", 4, "OP");
        } else {
            asiento(cuenta(), "2024-01-05", "D", "100.00", 1, "OP");
            asiento(cuenta(), "2024-01-10", "D", "300.00", 2, "OP");
            asiento(cuenta(), "2024-01-12", "D", "70.00", 3, "OP");
            asiento(cuenta(), "2024-01-06", "H", "100.00", 4, "FC");
            asiento(cuenta(), "2024-01-11", "H", "300.00", 5, "FC");
            asiento(cuenta(), "2024-01-20", "H", "50.00", 6, "FC");
        }
    }
    QString cuenta() const { return banco() ? QStringLiteral("1110") : QStringLiteral("2110"); }
    QStringList periodo() const {
        const QStringList enero{QStringLiteral("01/01/2024"), QStringLiteral("31/01/2024")};
        return banco() ? enero : enero + enero;
    }

    // Reconciliation 1 loaded, two pairs and a group of one line with two rows of the other side
    // applied (stored), saved and opened again (with `verConciliados`, then shown with its
    // reconciled rows); then, with `conTrabajo`, "Comparar" pairs the 200s, unsaved. Some rows of
    // each side stay unpaired.
    void reconciliacionAbierta(bool conTrabajo = true, bool verConciliados = false) {
        empresaDelModo();
        // The group's rows: a line of 80 and the other side's 35 and 45.
        if (banco()) {
            asiento(cuenta(), "2024-01-25", "D", "80.00", 5);
        } else {
            asiento(cuenta(), "2024-01-25", "D", "80.00", 7, "OP");
            asiento(cuenta(), "2024-01-26", "H", "35.00", 8, "FC");
            asiento(cuenta(), "2024-01-27", "H", "45.00", 10, "FC");
            // A pair "Comparar" finds, as the bank's 200 is.
            asiento(cuenta(), "2024-01-15", "D", "200.00", 11, "OP");
            asiento(cuenta(), "2024-01-16", "H", "200.00", 12, "FC");
        }
        tipearCabecera(QStringLiteral("1"), QStringLiteral("31/01/2024"), cuenta(), periodo());
        clic(ctl::CmdEjecutar);
        if (banco()) extracto();
        for (const std::vector<qint64>& grupo :
             std::vector<std::vector<qint64>>{{100, 100}, {300, 300}, {80, 35, 45}}) {
            marcar(Lado::Izquierda, porImporte(m.Lvw, grupo.front()));
            for (size_t k = 1; k < grupo.size(); ++k) marcar(Lado::Derecha, porImporte(m.Lvw2, grupo[k]));
            clic(ctl::CmdConciliar);
        }
        barra1(BotonUtilVox::Grabar);
        tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
        if (verConciliados) clic(ctl::ChkConciliados);
        if (conTrabajo) {
            barra2("Comparar");
            ASSERT_TRUE(m.Lvw.hayPorGrabar());
        }
        e.dialogos.limpiar();
    }
    // The bank's statement, stored as an import stores it, and the right list reloaded.
    void extracto() {
        extractoGuardado({{"2024-01-05", 100},
                          {"2024-01-10", -300},
                          {"2024-01-15", 200},
                          {"2024-01-25", 35},
                          {"2024-01-26", 45},
                          {"2024-01-31", -12}});
    }
    static qint64 porImporte(const ListaConciliacion& l, qint64 importe) {
        for (qint64 i = 0; i < l.cantidadMostradas(); ++i)
            if (l.fila(i).importe && l.fila(i).importe->abs() == Moneda::desdeEntero(importe)) return l.id(i);
        ADD_FAILURE() << "sin fila de " << importe;
        return 0;
    }
    // The row of `importe` (either sign) the list hides; an empty row when none.
    static FilaLista ocultaDe(const ListaConciliacion& l, qint64 importe) {
        for (const FilaLista& f : l.ocultas())
            if (f.importe && f.importe->abs() == Moneda::desdeEntero(importe)) return f;
        ADD_FAILURE() << "sin fila oculta de " << importe;
        return {};
    }
    static qint64 sinPar(const ListaConciliacion& l) {
        for (qint64 i = 0; i < l.cantidadMostradas(); ++i)
            if (!l.fila(i).marcada) return i;
        return -1;
    }

    // What a command needs to reach its writing road: the rows it acts on selected (the unpaired
    // ones), the windows it opens filled in and accepted, and with `datos` the state it works on (a
    // new ledger line to load, the rows a finalization or a balancing entry needs ticked).
    void preparar(const CasoComando& c, bool datos) {
        v.seleccionar(Lado::Izquierda, sinPar(m.Lvw));
        v.seleccionar(Lado::Derecha, sinPar(m.Lvw2));
        switch (c.comando) {
            case Comando::Actualizar:
            case Comando::Cargar:
                // A line of the period no reconciliation holds yet.
                asiento(cuenta(), "2024-01-25", "D", "40.00", 9, "OP");
                break;
            case Comando::Finalizar:
                if (!datos) break;
                // Every line ticked: account mode finalizes only with every line of both periods in
                // the reconciliation, those the view hides included, whatever the view shows.
                for (qint64 i = 0; i < m.Lvw.cantidadMostradas(); ++i)
                    if (!m.Lvw.fila(i).marcada) marcar(Lado::Izquierda, m.Lvw.id(i));
                break;
            case Comando::CargarAsiento:
                // The balancing entry is for the statement's ticked movement the ledger lacks.
                if (sinPar(m.Lvw2) >= 0) marcar(Lado::Derecha, m.Lvw2.id(sinPar(m.Lvw2)));
                break;
            case Comando::EliminarMov:
                m.ListaEnfocada(Lado::Derecha);
                break;
            case Comando::CargaManual:
                v.alManual = [](importacion::DatosManual& d) {
                    d.TxtFields.fijarTexto(importacion::DatosManual::kFecha, QStringLiteral("20/01/2024"));
                    d.TxtFields.fijarTexto(importacion::DatosManual::kTC, QStringLiteral("ND"));
                    d.TxtFields.fijarTexto(importacion::DatosManual::kComprobante, QStringLiteral("9"));
                    d.TxtFields.fijarTexto(importacion::DatosManual::kImporte, QStringLiteral("-7.5"));
                    d.TxtFields.fijarTexto(importacion::DatosManual::kConcepto, QStringLiteral("COMISION"));
                    d.EjecutarAccion(QStringLiteral("GRABAR"));
                };
                break;
            case Comando::CorregirCobranza:
                // The unpaired left row's ledger line corrected in the journal meanwhile (a corrected
                // amount releases its row).
                v.alCorregir = [this](const ComprobanteFila&) {
                    if (sinPar(m.Lvw) < 0) return;
                    e.ejecutar("UPDATE MV_ASIENTOS SET IMPORTE = IMPORTE + 10000 WHERE [NUMERO ASIENTO] = ?",
                               {m.Lvw.fila(sinPar(m.Lvw)).clave.numeroAsiento().value_or(0)});
                    // What the correction window stored is the ledger the rest is compared with.
                    if (!antes.isEmpty()) antes = volcado(e.datos());
                };
                break;
            case Comando::Importar:
                prepararImportacion(c.via == CasoComando::Via::Datanet);
                break;
            default:
                break;
        }
    }
    void prepararImportacion(bool datanet) {
        m.configuracion.chkExcel = false;
        m.configuracion.ChkDatanet = datanet;
        if (datanet) {
            QFile f(e.ruta(QStringLiteral("extracto.DAT")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(lineaDatanet("01702", QDate(2024, 1, 22), -900, "000000000077", "COMISION"));
            f.close();
            e.dialogos.responderArchivo(f.fileName());
            return;
        }
        QFile f(e.ruta(QStringLiteral("extracto.csv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Fecha;Vencimiento;tc;numero;importe;concepto\r\n22/01/2024;;1;0001-77;-9.00;COM\r\n");
        f.close();
        const QString ruta = f.fileName();
        v.alDialogo = [ruta](QWidget* w) {
            auto* a = qobject_cast<importacion::FrmArchivo*>(w);
            if (!a) return;
            static_cast<QLineEdit*>(a->txtfields[0])->setText(ruta);
            a->cmbTabla->setEditText(QStringLiteral("extracto"));
            static_cast<QPlainTextEdit*>(a->txtfields[3])
                ->setPlainText(QStringLiteral(
                    "SELECT Fecha, Vencimiento, tc, numero, importe, concepto FROM [extracto]"));
            a->CmdAceptar->click();
            // A window that could not keep the settings stays open: the person closes it.
            if (a->isVisible()) a->reject();
        };
    }
    // The command as the person raises it: its button's or box's event, or the window's close.
    // With `directo`, a greyed command is reached all the same (its gates alone decide); with
    // `puertaQuitada`, that one gate of the command is not passed.
    void ejecutar(const CasoComando& c) {
        v.puertaQuitada = puertaQuitada;
        if (c.via == CasoComando::Via::CierreDeVentana) {
            v.controlador.CerrarVentana();
        } else {
            // The window's check box holds its new value when its command comes.
            if (c.comando == Comando::VerConciliados)
                m.fijarValor(ctl::ChkConciliados, !m.valor(ctl::ChkConciliados));
            if (directo)
                v.controlador.EjecutarAunqueGris(c.comando, 0);
            else
                v.controlador.Ejecutar(c.comando, 0);
        }
        QCoreApplication::processEvents();
    }
    bool directo = false;
    std::optional<std::pair<Comando, Puerta>> puertaQuitada;

    // Every row the program inserts, changes or deletes in the reconciliation's tables from now on,
    // with its number and whether this user held the number's lock at that moment (escrituras).
    void registrarEscrituras() {
        sql(QStringLiteral("CREATE TABLE ESCRITURAS (TABLA TEXT, NUMERO TEXT, CON_BLOQUEO INTEGER)"));
        const QString bloqueo = QStringLiteral(
            "EXISTS (SELECT 1 FROM V_MV_CTROL_CPTE B WHERE B.TC = 'TRVD' AND B.SUCURSAL = '0001' AND "
            "CAST(B.NUMERO AS INTEGER) = CAST(TRIM(%1.%2) AS INTEGER) AND B.LETRA = 'X' AND "
            "UPPER(B.USUARIO) = UPPER('%3'))");
        const QString dueno = DuenoBloqueo(e.sesion()).replace(QLatin1Char('\''), QStringLiteral("''"));
        for (const auto& [tabla, columna] : {std::pair{"MV_CONCILIACION_CAB", "Idconciliacion"},
                                             std::pair{"MV_CONCILIACION", "IDCONCILIACION"},
                                             std::pair{"MV_CONCILIACION_AUX", "IdConciliacion"},
                                             std::pair{"MV_CONCILIACION_OPEN", "IdConciliacion"}})
            for (const auto& [accion, fila] :
                 {std::pair{"INSERT", "NEW"}, std::pair{"UPDATE", "NEW"}, std::pair{"DELETE", "OLD"}})
                sql(QStringLiteral(
                        "CREATE TRIGGER ESCRITURA_%1_%2 AFTER %2 ON %1 BEGIN INSERT INTO ESCRITURAS "
                        "VALUES ('%1', %3.%4, %5); END")
                        .arg(QLatin1String(tabla), QLatin1String(accion), QLatin1String(fila),
                             QLatin1String(columna),
                             bloqueo.arg(QLatin1String(fila), QLatin1String(columna), dueno)));
    }
    // One write registered: the table, the number (trimmed) and whether this user held its lock.
    struct Escritura {
        QString tabla, numero;
        bool conBloqueo = false;
    };
    std::vector<Escritura> escrituras() {
        std::vector<Escritura> r;
        QSqlQuery q(e.datos().base());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT TABLA, NUMERO, CON_BLOQUEO FROM ESCRITURAS")));
        while (q.next())
            r.push_back({q.value(0).toString(), q.value(1).toString().trimmed(), q.value(2).toInt() == 1});
        return r;
    }
    void sql(const QString& texto) {
        QSqlQuery q(e.datos().base());
        ASSERT_TRUE(q.exec(texto)) << q.lastError().text().toStdString();
    }

    // --- The walks, one per rule several commands share: each runs one command of the table on
    // its longest road and checks the rule (EXPECT: a test of the gates counts what failed).

    // The number's owner: after the administrator took the number over from another workstation,
    // the command changes no row of any table, and a command that would write says who holds the
    // number: told at its gate, or (`enLaTransaccion`: the gate's early word left out) by the guard
    // each of its transactions runs first. Every question is answered "Sí" and every window is
    // filled and accepted; `conTrabajo`: with the unsaved pairs "Comparar" made (whose save refuses
    // first), else with nothing unsaved.
    void recorrerDueno(const CasoComando& c, bool enLaTransaccion, bool conTrabajo) {
        reconciliacionAbierta(conTrabajo);
        preparar(c, true);
        e.dialogos.limpiar();
        tomaDelAdministrador();
        v.controlador.puertas.avisoPrevioDelDueno = !enLaTransaccion;
        antes = volcado(e.datos());
        ejecutar(c);
        EXPECT_EQ(cambiadas(antes, volcado(e.datos())), QStringList())
            << e.dialogos.textos().join(" | ").toStdString();
        // Closing the reconciliation or the window writes only the work it saves first.
        const bool soloSuTrabajo =
            c.comando == Comando::Cancelar || c.via == CasoComando::Via::CierreDeVentana;
        EXPECT_EQ(nombroAlAdministrador(), escribe(c, banco()) && (conTrabajo || !soloSuTrabajo))
            << e.dialogos.textos().join(" | ").toStdString();
        EXPECT_TRUE(administradorConservaElNumero());
    }

    // Unsaved work: with the ticks and links "Comparar" made not saved, the command, "¿Grabar los
    // cambios de la conciliación 1?" answered "No" and every other question "Sí": after it, each
    // unsaved mark is still in its list (while the window stays) or stored, or that question was
    // asked.
    void recorrerSinGrabar(const CasoComando& c) {
        reconciliacionAbierta();
        // The work before the command (a tick the command consumes is its input, not work it drops).
        const std::set<Marca> trabajo = sinGrabar();
        ASSERT_FALSE(trabajo.empty());
        preparar(c, false);
        e.dialogos.limpiar();
        e.dialogos.porTexto = [](const QString& texto, int) -> std::optional<int> {
            if (texto == conciliacion::mensajes::grabarCambios(QStringLiteral("1"))) return respuesta::kNo;
            return std::nullopt;
        };
        ejecutar(c);
        // Deleting the reconciliation asks its own question: its work goes with it.
        if (preguntasGrabar() > 0 || preguntoBorrar()) return;
        const bool terminado = !e.salidas.isEmpty();  // the program ended: its lists are gone
        for (const Marca& k : trabajo)
            EXPECT_TRUE((!terminado && enLaLista(k)) || guardada(k))
                << (k.lado == Lado::Izquierda ? "izq " : "der ") << k.id << " " << k.vinculo.toStdString();
    }

    // The period: the open reconciliation leaves its period's "Desde" open to typing; typed past
    // the stored "Hasta" (or, `vaciada`, emptied without Enter), the command stores no reversed or
    // emptied period (the header keeps the stored one), adds no ledger line from outside the stored
    // period (a line of the month before waits, held by no reconciliation), and leaves no stored line
    // with another amount than its ledger line's (the correction window changes one).
    void recorrerPeriodo(const CasoComando& c, bool vaciada) {
        reconciliacionAbierta();
        asiento(cuenta(), "2023-12-20", "D", "55.00", 8, "OP");
        preparar(c, true);
        if (vaciada)
            m.TxtFields.fijarTexto(QStringLiteral("FechaD"), QString());
        else
            tipear(QStringLiteral("FechaD"), QStringLiteral("15/02/2024"));
        e.dialogos.limpiar();
        ejecutar(c);
        Recordset rs = e.datos().AbrirConsulta(
            QStringLiteral("SELECT FechaDesde, FechaHasta, FECHADESDE2, FECHAHASTA2 FROM "
                           "MV_CONCILIACION_CAB WHERE IdConciliacion = ?"),
            {numero()});
        for (; !rs.Eof(); rs.MoveNext())
            for (int i = 0; i < (banco() ? 2 : 4); i += 2) {
                const QDate desde = fechaDeVariant(rs.Campo(i)), hasta = fechaDeVariant(rs.Campo(i + 1));
                EXPECT_TRUE(desde.isValid() && hasta.isValid()) << "a period stored emptied";
                EXPECT_FALSE(desde.isValid() && hasta.isValid() && desde > hasta)
                    << desde.toString().toStdString() << " > " << hasta.toString().toStdString();
            }
        rs.Cerrar();
        EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION"), QStringLiteral("FECHAMOV < '2024-01-01'")), 0)
            << "a line added from outside the period";
        EXPECT_EQ(
            e.valor("SELECT COUNT(*) FROM MV_CONCILIACION c JOIN MV_ASIENTOS a ON a.CUENTA = c.CUENTA AND "
                    "a.SECUENCIA = c.SECUENCIA AND a.MES_OPERATIVO = c.MES_OPERATIVO AND "
                    "a.[NUMERO ASIENTO] = c.[NUMERO ASIENTO] AND a.PERIODO = c.PERIODO AND "
                    "a.TIPO_REG = c.TIPO_REG WHERE ABS(c.IMPORTE) <> a.IMPORTE")
                .toLongLong(),
            0)
            << "a stored line with another amount than the ledger's";
    }

    // Read-only: a finalized reconciliation opened again (with `desmarcadas`, its reconciled rows
    // shown and one of each side unticked by hand: a read-only view lets the person tick and
    // untick); the command, greyed or not, changes no row of any table and links no row, every
    // question answered "Sí" and every window accepted.
    void recorrerFinalizada(const CasoComando& c, bool desmarcadas) {
        reconciliacionAbierta(false);
        e.ejecutar("UPDATE MV_CONCILIACION_CAB SET Finalizada = 1");
        barra1(BotonUtilVox::Cancelar);
        tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
        ASSERT_TRUE(m.SoloLectura);
        // Each row's link, shown or kept hidden beside the list.
        const auto vinculos = [this] {
            QStringList r;
            for (const Lado lado : {Lado::Izquierda, Lado::Derecha})
                for (const FilaLista& f : m.lista(lado).coleccion())
                    r << QStringLiteral("%1:%2:%3").arg(int(lado)).arg(f.id).arg(f.vinculo);
            return r;
        };
        const QStringList guardados = vinculos();
        if (desmarcadas) clic(ctl::ChkConciliados);
        for (const Lado lado : {Lado::Izquierda, Lado::Derecha}) {
            if (!desmarcadas) break;
            ListaConciliacion& l = m.lista(lado);
            for (qint64 i = 0; i < l.cantidadMostradas(); ++i)
                if (l.fila(i).marcada) {
                    l.setData(l.index(static_cast<int>(i), 0), Qt::Unchecked, Qt::CheckStateRole);
                    break;
                }
        }
        preparar(c, false);
        e.dialogos.limpiar();
        antes = volcado(e.datos());
        const QStringList vinculosAntes = vinculos();
        directo = true;
        ejecutar(c);
        EXPECT_EQ(cambiadas(antes, volcado(e.datos())), QStringList())
            << e.dialogos.textos().join(" | ").toStdString();
        if (!e.salidas.isEmpty() || !m.SoloLectura) return;
        // A row keeps its link; the reload of "Ver Movimientos Conciliados" gives it the stored one
        // back (it drops the view's unticks).
        const bool recarga = c.comando == Comando::VerConciliados;
        for (const QString& v : vinculos())
            EXPECT_TRUE(vinculosAntes.contains(v) || (recarga && guardados.contains(v)))
                << "row linked: " << v.toStdString();
    }

    // Nothing open. `SinAbrir::Periodo`: the window as it starts, its number proposed and its period
    // typed without Enter (the header still being typed); `Guardada`: after reconciliation 1 was
    // saved and the window cleared, its number, account and period typed without Enter; `Nada`:
    // the window as it starts, nothing typed. The command, greyed or not, stores no row (the lock's
    // own table included) unless it opened the number typed (a first load does), prints no witness,
    // and asks for no period, there being no reconciliation to read it for.
    void recorrerSinAbrir(const CasoComando& c, SinAbrir como) {
        if (como == SinAbrir::Guardada) {
            reconciliacionAbierta(false);
            barra1(BotonUtilVox::Cancelar);
            m.TxtFields.fijarTexto(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
            m.TxtFields.fijarTexto(QStringLiteral("CUENTA"), cuenta());
        } else {
            empresaDelModo();
        }
        const QStringList p = como == SinAbrir::Nada ? QStringList() : periodo();
        static const char* const cajas[] = {"FechaD", "FechaH", "FechaD2", "FechaH2"};
        for (qsizetype i = 0; i < p.size(); ++i) m.TxtFields.fijarTexto(QString::fromLatin1(cajas[i]), p[i]);
        preparar(c, false);
        e.dialogos.limpiar();
        antes = volcado(e.datos());
        const qint64 bloqueos = e.contar(QStringLiteral("V_MV_CTROL_CPTE"));
        const size_t impresos = testigos.size();
        directo = true;
        ejecutar(c);
        const QStringList dicho = e.dialogos.textos();
        // A first load opens the number typed: its rows and its lock are the window's then.
        if (!m.Abierta) {
            EXPECT_EQ(cambiadas(antes, volcado(e.datos())), QStringList()) << dicho.join(" | ").toStdString();
        }
        const QString abierta = m.Abierta ? NumeroBloqueo(m.Abierta->numero) : QString();
        EXPECT_EQ(e.contar(QStringLiteral("V_MV_CTROL_CPTE"), QStringLiteral("NUMERO <> ?"), {abierta}),
                  bloqueos)
            << "a lock taken: " << dicho.join(" | ").toStdString();
        EXPECT_EQ(testigos.size(), impresos) << "a witness printed";
        for (const QString& t : dicho)
            EXPECT_FALSE(t == conciliacion::mensajes::kFaltanFechas ||
                         t.startsWith(conciliacion::mensajes::kFechaIncorrecta.chopped(3)))
                << "asked for a period: " << t.toStdString();
    }

    // The walk of a gate's rule, in one of its variants (the owner's: with unsaved work or without;
    // the period's: reversed or emptied; read-only: as stored or with rows unticked by hand).
  public:
    static int variantes(Puerta p) {
        if (p == Puerta::Abierta) return 3;
        return p == Puerta::Dueno || p == Puerta::Periodo || p == Puerta::Escritura ? 2 : 1;
    }

  protected:
    void recorrer(Puerta p, const CasoComando& c, int variante) {
        switch (p) {
            case Puerta::Abierta:
                return recorrerSinAbrir(c, static_cast<SinAbrir>(variante));
            case Puerta::Escritura:
                return recorrerFinalizada(c, variante == 1);
            case Puerta::Periodo:
                return recorrerPeriodo(c, variante == 1);
            case Puerta::Dueno:
                return recorrerDueno(c, false, variante == 0);
            case Puerta::SinGrabar:
                return recorrerSinGrabar(c);
        }
    }

    static QString administrador() { return ClsEquipo::NombreEquipo() + QStringLiteral("|LUIS"); }
    bool nombroAlAdministrador() const {
        return e.dialogos.textos()
            .join(QLatin1Char('\n'))
            .contains(trelvada::mensajes::usuarioModificando(administrador()));
    }
    bool administradorConservaElNumero() {
        return e.contar(QStringLiteral("V_MV_CTROL_CPTE"),
                        QStringLiteral("TC = 'TRVD' AND LETRA = 'X' AND UPPER(USUARIO) = UPPER(?)"),
                        {administrador()}) == 1;
    }

    // The unsaved marks of both lists.
    std::set<Marca> sinGrabar() {
        std::set<Marca> r;
        for (Lado lado : {Lado::Izquierda, Lado::Derecha}) {
            const ListaConciliacion& l = m.lista(lado);
            for (qint64 i = 0; i < l.cantidadMostradas(); ++i)
                if (porGrabar(lado, l.fila(i)))
                    r.insert({lado, l.id(i), l.fila(i).marcada, l.fila(i).vinculo});
        }
        return r;
    }
    bool enLaLista(const Marca& k) const {
        const ListaConciliacion& l = m.lista(k.lado);
        for (qint64 i = 0; i < l.cantidadMostradas(); ++i)
            if (l.id(i) == k.id && l.fila(i).marcada == k.marcada && l.fila(i).vinculo == k.vinculo)
                return true;
        return false;
    }
    bool guardada(const Marca& k) {
        const bool izq = k.lado == Lado::Izquierda;
        Recordset rs = e.datos().AbrirConsulta(
            QStringLiteral("SELECT CONCILIADO, %1 FROM %2 WHERE ID = ?")
                .arg(izq ? QStringLiteral("CONCILIADOCON") : QStringLiteral("CONCILIA"),
                     izq ? QStringLiteral("MV_CONCILIACION") : QStringLiteral("MV_CONCILIACION_AUX")),
            {k.id});
        const bool si = !rs.Eof() && (rs.Campo(0).toInt() != 0) == k.marcada && rs.Texto(1) == k.vinculo;
        rs.Cerrar();
        return si;
    }
    bool preguntoBorrar() const {
        return e.dialogos.textos().contains(
            conciliacion::mensajes::confirmarEliminacion(QStringLiteral("1")));
    }
    int preguntasGrabar() const {
        return static_cast<int>(
            e.dialogos.textos().count(conciliacion::mensajes::grabarCambios(QStringLiteral("1"))));
    }
};

using Param = std::tuple<const char*, CasoComando>;

inline std::string nombreConModo(const ::testing::TestParamInfo<Param>& info) {
    return (*std::get<0>(info.param) ? std::string("Cuenta_") : std::string("Banco_")) +
           nombreDe(std::get<1>(info.param));
}

class PorModoYComando : public CadaComando, public ::testing::WithParamInterface<Param> {
  protected:
    PorModoYComando() : CadaComando(QString::fromLatin1(std::get<0>(GetParam()))) {}
    const CasoComando& caso() const { return std::get<1>(GetParam()); }
};

}  // namespace trelvada::prueba
