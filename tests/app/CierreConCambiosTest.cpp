// Leaving an open reconciliation through the real window (offscreen) while ticks or links are not
// saved: closing the window and "Cancelar" ask whether to save them and do what the answer says,
// in both modes; with nothing unsaved they ask nothing.
#include <QAction>
#include <QTest>
#include <QWindow>

#include "endtoend/CaminoConciliacion.h"
#include "platform/forms/UtilVox.h"
#include "reconciliation/loading/RecargaConciliacion.h"

namespace trelvada::prueba {
namespace {

// How the person leaves the open reconciliation.
enum class Salida {
    Cruz,      // the title bar's X or Alt+F4: the window system's request to close the window
    Cancelar,  // the first toolbar's "Cancelar"
};

class CierreConCambios : public CaminoConciliacion {
  protected:
    explicit CierreConCambios(const QString& modo) : CaminoConciliacion(modo) {
        e.ejecutar(
            "INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, Titulo, MedioDePago, TipoVista, "
            "CodTarjeta_ConcAuto) VALUES ('1110', NULL, 'Banco Prueba', 0, 'DB', ?, '01702')",
            {modo == QLatin1String("CTA") ? QVariant() : QVariant(QStringLiteral("BC"))});
        asiento(QStringLiteral("1110"), "2024-01-05", "D", "100.00", 1);
        asiento(QStringLiteral("1110"), "2024-01-10", "H", "300.00", 2, "OP");
        asiento(QStringLiteral("1110"), "2024-01-15", "D", "200.00", 3);
        asiento(QStringLiteral("1110"), "2024-01-20", "H", "50.00", 4, "OP");
        asiento(QStringLiteral("1110"), "2024-01-25", "H", "100.00", 5, "OP");
    }

    // Reconciliation 1 of January loaded ("Cargar >>>"): every row stored as the lists show it.
    void cargar() {
        QStringList periodo{QStringLiteral("01/01/2024"), QStringLiteral("31/01/2024")};
        if (m.ModoConciliacion == QLatin1String("CTA")) periodo += periodo;
        tipearCabecera(QStringLiteral("1"), QStringLiteral("31/01/2024"), QStringLiteral("1110"), periodo);
        clic(ctl::CmdEjecutar);
        ASSERT_GE(m.Lvw.cantidadMostradas(), 2);
        idMarcado = m.Lvw.id(0);
        e.dialogos.limpiar();
    }

    // The person leaves the reconciliation as `salida` says; true when the window closed.
    bool salir(Salida salida) {
        switch (salida) {
            case Salida::Cruz:
                // What the window manager sends for the X and for Alt+F4 alike.
                return v.ventana.windowHandle()->close();
            case Salida::Cancelar:
                v.ventana.barra1()->accion(BotonUtilVox::Cancelar)->trigger();
                break;
        }
        QCoreApplication::processEvents();
        return false;
    }

    // The questions about saving, as "title: text" (the buttons Sí / No / Cancelar).
    QStringList preguntas() {
        QStringList r;
        for (const auto& d : e.dialogos.mensajes()) {
            if (!d.texto.startsWith(QStringLiteral("¿Grabar los cambios"))) continue;
            r << d.titulo + ": " + d.texto;
            EXPECT_EQ(d.estilo & 7, estilo::kSiNoCancelar);
        }
        return r;
    }
    int conciliadoGuardado() {
        return e.valor("SELECT CONCILIADO FROM MV_CONCILIACION WHERE ID = ?", {idMarcado}).toInt();
    }
    // The reconciliation is still open in the window, with the person's tick.
    bool abiertaConLaMarca() {
        return v.ventana.isVisible() &&
               m.TxtFields.texto(QStringLiteral("IdConciliacion")).trimmed() == "1" &&
               marcada(Lado::Izquierda, idMarcado);
    }

    qint64 idMarcado = 0;
};

// --- What the answer does, for each way of leaving.

struct CasoCierre {
    const char* nombre;
    Salida salida;
    int respuesta;
};

class Respuesta : public CierreConCambios,
                  public ::testing::WithParamInterface<std::tuple<const char*, CasoCierre>> {
  protected:
    Respuesta() : CierreConCambios(QString::fromLatin1(std::get<0>(GetParam()))) {}
};

TEST_P(Respuesta, PreguntaSiGrabarYHaceLoQueSeContesta) {
    const CasoCierre c = std::get<1>(GetParam());
    cargar();
    marcar(Lado::Izquierda, idMarcado);
    ASSERT_EQ(conciliadoGuardado(), 0);
    e.dialogos.responder(c.respuesta);

    const bool cerrada = salir(c.salida);

    EXPECT_EQ(preguntas(), QStringList{"Trelvada: ¿Grabar los cambios de la conciliación 1?"});
    const bool cierre = c.salida == Salida::Cruz;
    switch (c.respuesta) {
        case respuesta::kSi:  // saved as "GRABAR" saves, then closed or cancelled
            EXPECT_EQ(conciliadoGuardado(), 1);
            EXPECT_EQ(bloqueos(), 0);
            EXPECT_EQ(e.valor("SELECT COUNT(*) FROM MV_CONCILIACION_CAB").toInt(), 1);
            break;
        case respuesta::kNo:  // dropped as before
            EXPECT_EQ(conciliadoGuardado(), 0);
            EXPECT_EQ(bloqueos(), 0);
            break;
        default:  // nothing changes
            EXPECT_EQ(conciliadoGuardado(), 0);
            EXPECT_TRUE(abiertaConLaMarca());
            EXPECT_FALSE(cerrada);
            EXPECT_TRUE(e.salidas.isEmpty());
            return;
    }
    if (cierre) {
        EXPECT_TRUE(cerrada);
        EXPECT_EQ(e.salidas, QList<int>{0});
    } else {
        EXPECT_TRUE(e.salidas.isEmpty());
        EXPECT_EQ(m.Lvw.cantidadMostradas(), 0);
        EXPECT_TRUE(m.TxtFields.habilitada(QStringLiteral("IdConciliacion")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Respuesta,
    ::testing::Combine(::testing::Values("BCO", "CTA"),
                       ::testing::Values(CasoCierre{"CruzSi", Salida::Cruz, respuesta::kSi},
                                         CasoCierre{"CruzNo", Salida::Cruz, respuesta::kNo},
                                         CasoCierre{"CruzCancelar", Salida::Cruz, respuesta::kCancelar},
                                         CasoCierre{"CancelarSi", Salida::Cancelar, respuesta::kSi},
                                         CasoCierre{"CancelarNo", Salida::Cancelar, respuesta::kNo},
                                         CasoCierre{"CancelarCancelar", Salida::Cancelar,
                                                    respuesta::kCancelar})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).nombre;
    });

// --- Each mode.

class Modo : public CierreConCambios, public ::testing::WithParamInterface<const char*> {
  protected:
    Modo() : CierreConCambios(QString::fromLatin1(GetParam())) {}
};

// What a save would write decides, not whether the person touched anything: a tick taken back
// leaves nothing to ask about.
TEST_P(Modo, SinNadaSinGrabarNoPregunta) {
    cargar();
    marcar(Lado::Izquierda, idMarcado);
    const qint64 f = fila(m.Lvw, idMarcado);
    m.Lvw.setData(m.Lvw.index(static_cast<int>(f), 0), Qt::Unchecked, Qt::CheckStateRole);
    salir(Salida::Cancelar);
    EXPECT_TRUE(preguntas().isEmpty());
    EXPECT_EQ(m.Lvw.cantidadMostradas(), 0);

    // Opened again, its rows know what is stored.
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    ASSERT_GE(m.Lvw.cantidadMostradas(), 2);
    EXPECT_TRUE(salir(Salida::Cruz));
    EXPECT_TRUE(preguntas().isEmpty());
    EXPECT_EQ(e.salidas, QList<int>{0});
}

// "Comparar" pairs rows in the lists only: its ticks and links are work not saved.
TEST_P(Modo, LoQueComparaSinGrabarTambienSePregunta) {
    cargar();
    if (m.banco()) {
        e.ejecutar(
            "INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, FechaMov, Tc, Comprobante, Importe, Concepto, "
            "CONCILIADO) VALUES (?, '2024-01-05', 'DEP', '1', ?, 'MOV', 0)",
            {numero(), Moneda::desdeEntero(100).aVariant()});
        conciliacion::CargarConciliacion(m, aviso, true);
    }
    barra2("Comparar");
    const auto pares = [](const ListaConciliacion& l) {
        qint64 n = 0;
        for (qint64 i = 0; i < l.cantidadMostradas(); ++i)
            n += l.fila(i).marcada && !l.fila(i).vinculo.isEmpty();
        return n;
    };
    ASSERT_EQ(pares(m.Lvw), 1);
    ASSERT_EQ(pares(m.Lvw2), 1);
    e.dialogos.limpiar();
    e.dialogos.responder(respuesta::kCancelar);
    EXPECT_FALSE(salir(Salida::Cruz));
    EXPECT_EQ(preguntas().size(), 1);
}

// Asked to save, the save is refused (another workstation took the number over): nothing closes
// and the work stays in the lists.
TEST_P(Modo, SiLaGrabacionSeRechazaNadaSeCierra) {
    cargar();
    marcar(Lado::Izquierda, idMarcado);
    e.ejecutar("DELETE FROM V_MV_CTROL_CPTE WHERE TC = 'TRVD'");
    e.ejecutar(
        "INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA, USUARIO) VALUES ('TRVD', '0001', "
        "'00000001', 'X', 'OTRA|pedro')");
    for (Salida s : {Salida::Cruz, Salida::Cancelar}) {
        e.dialogos.responder(respuesta::kSi);
        EXPECT_FALSE(salir(s));
        EXPECT_TRUE(abiertaConLaMarca());
        EXPECT_EQ(conciliadoGuardado(), 0);
        EXPECT_TRUE(e.dialogos.textos().join('|').contains(QStringLiteral("pedro")));
    }
    EXPECT_EQ(preguntas().size(), 2);
    EXPECT_TRUE(e.salidas.isEmpty());
}

// The toolbar's "Cerrar" acts only while no reconciliation is open: it never meets work not saved,
// and with none open it closes at once.
TEST_P(Modo, CerrarNoActuaConUnaConciliacionAbierta) {
    cargar();
    marcar(Lado::Izquierda, idMarcado);
    QAction* cerrar = v.ventana.barra1()->accion(BotonUtilVox::Cerrar);
    EXPECT_FALSE(cerrar->isEnabled());

    e.dialogos.responder(respuesta::kNo);
    salir(Salida::Cancelar);
    ASSERT_TRUE(cerrar->isEnabled());
    cerrar->trigger();
    EXPECT_EQ(preguntas().size(), 1);  // only the one of "Cancelar"
    EXPECT_EQ(e.salidas, QList<int>{0});
}

// A finalized reconciliation opens read-only: a tick taken off there can never be saved, so
// closing asks nothing.
TEST_P(Modo, UnaFinalizadaNoPregunta) {
    cargar();
    salir(Salida::Cancelar);
    // Finalized with every line paired (the finalization keeps no line without a partner).
    e.ejecutar("UPDATE MV_CONCILIACION SET CONCILIADO = 1, CONCILIADOCON = '|1|'");
    e.ejecutar("UPDATE MV_CONCILIACION_CAB SET Finalizada = 1");
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    ASSERT_TRUE(m.SoloLectura);
    clic(ctl::ChkConciliados);  // "&Ver Movimientos Conciliados"
    const qint64 f = fila(m.Lvw, idMarcado);
    ASSERT_GE(f, 0);
    m.Lvw.setData(m.Lvw.index(static_cast<int>(f), 0), Qt::Unchecked, Qt::CheckStateRole);
    ASSERT_TRUE(m.Lvw.hayPorGrabar());
    e.dialogos.limpiar();
    EXPECT_TRUE(salir(Salida::Cruz));
    EXPECT_TRUE(preguntas().isEmpty());
    EXPECT_EQ(e.salidas, QList<int>{0});
}

INSTANTIATE_TEST_SUITE_P(Modos, Modo, ::testing::Values("BCO", "CTA"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace trelvada::prueba
