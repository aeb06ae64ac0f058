#include "correction/EdicionAsientos.h"

#include <QSet>
#include <algorithm>

#include "core/Busquedas.h"
#include "correction/CargaAsientos.h"
#include "correction/Mensajes.h"
#include "ledger/LibroMayor.h"
#include "platform/ClsUtilidades.h"
#include "platform/Comunes.h"
#include "platform/Dialogos.h"
#include "platform/FallaBase.h"
#include "platform/Mensajes.h"

namespace trelvada::correccion {

namespace {

using comun::recortado::igual;

QString primerError(const ClsAccesoDatos& datos) {
    return PrimerTextoDeLaBase(datos, trelvada::mensajes::kErrorDesconocido);
}

}  // namespace

std::pair<std::optional<CuentaAceptada>, QString> ValidarCuentaCelda(core::Sesion& sesion,
                                                                     const QString& texto) {
    QString cuenta = texto.trimmed();
    if (cuenta.isEmpty()) return {std::nullopt, mensajes::kIngreseCuenta};
    Recordset rs;
    if (!core::ExisteCuenta(sesion, cuenta, &rs, true)) return {std::nullopt, mensajes::kCuentaInexistente};
    const QVariant titulo = rs.Campo(QStringLiteral("Titulo"));
    const bool esTitulo = !titulo.isNull() && titulo.isValid() &&
                          (titulo.toLongLong() != 0 || igual(titulo.toString(), "true"));
    if (esTitulo) return {std::nullopt, mensajes::kCuentaNoImputable};
    const QString tipoVista = rs.Texto(QStringLiteral("TipoVista"));
    const QString medio = rs.Texto(QStringLiteral("MedioDePago"));
    if (igual(tipoVista, "CL") || igual(tipoVista, "PR") || igual(medio, "CH"))
        return {std::nullopt, mensajes::kCuentaFueraDeContexto};
    return {
        CuentaAceptada{rs.Texto(QStringLiteral("Codigo")), rs.Texto(QStringLiteral("Descripcion")), medio},
        QString()};
}

namespace {

// Why the line of `clave` was not found as read: gone, moved by the window's own replacement, or
// on another account since.
QString lineaNoEncontrada(mayor::LibroMayor& libro, const ClaveFilaAsiento& clave,
                          const std::vector<ReemplazoHecho>& reemplazos) {
    const auto ahora = libro.cuentaLinea(ClaveFilaAsiento::condicionSinCuenta(), clave.parametrosSinCuenta());
    if (!ahora) return mensajes::lineaYaNoEsta(clave.comprobante(), clave.cuenta().trimmed());
    if (MovidaPorReemplazos(libro, clave, *ahora, reemplazos))
        return mensajes::lineaMovidaPorReemplazo(clave.comprobante(), clave.cuenta().trimmed(),
                                                 ahora->trimmed());
    return mensajes::lineaCambiada(clave.comprobante(), clave.cuenta().trimmed(), ahora->trimmed());
}

// Writes one account inside the open transaction: the state, and for a refusal what to say.
EscrituraCuenta escribirCuenta(ClsAccesoDatos& datos, const ClaveFilaAsiento& clave, const QString& cuenta,
                               bool tarjeta, const std::vector<ReemplazoHecho>& reemplazos) {
    EscrituraCuenta r;
    // Empty text, never Null, for an account that is no card account.
    const QString marca = tarjeta ? QStringLiteral("1") : QStringLiteral("");
    mayor::LibroMayor libro(datos);
    // The update goes by the key, which the table does not keep unique: lines that repeat it would
    // all take the account (a presented one among them would hide behind the others).
    const auto repetida = [&](const QString& cuentaNombrada, qint64 lineas) {
        r.estado = EscrituraCuenta::Estado::Repetida;
        r.mensaje = mensajes::lineaRepetida(clave.comprobante(), cuentaNombrada, lineas);
        r.estilo = estilo::kCritico;
        r.titulo = trelvada::mensajes::kTituloAvisoOperadorMinusculas;
        return r;
    };
    if (const qint64 lineas = libro.lineasDeClave(ClaveFilaAsiento::condicion(), clave.parametros());
        lineas > 1)
        return repetida(clave.cuenta().trimmed(), lineas);
    // Nor may the new account make the line repeat another line's key: the two could not be told
    // apart again. Lines on both keys are the line itself, when the store takes both accounts as one.
    ClaveFilaAsiento nueva = clave;
    nueva.fijarCuenta(cuenta);
    const qint64 otras = libro.lineasDeClave(ClaveFilaAsiento::condicion(), nueva.parametros()) -
                         libro.lineasDeClave(ClaveFilaAsiento::condicion() + QStringLiteral(" AND ") +
                                                 ClaveFilaAsiento::condicion(),
                                             nueva.parametros() + clave.parametros());
    if (otras > 0) return repetida(cuenta.trimmed(), otras + 1);
    qint64 filas = 0;
    if (!libro.grabarCuentaLinea(cuenta, marca, ClaveFilaAsiento::condicion(), clave.parametros(), &filas)) {
        r.estado = EscrituraCuenta::Estado::Fallo;
        r.motor = datos.Errores().isEmpty() ? ErrorBase{0, trelvada::mensajes::kErrorDesconocido}
                                            : datos.Errores().first();
        r.mensaje = primerError(datos);
        r.estilo = estilo::kSoloAceptar;
        r.titulo = kTituloPrograma;
        return r;
    }
    if (filas > 0) return r;

    // Nothing written: the line is in a card presentation, or it is not there as read.
    if (const auto presentacion =
            libro.presentacionLinea(ClaveFilaAsiento::condicion(), clave.parametros())) {
        r.estado = EscrituraCuenta::Estado::Presentada;
        r.mensaje = mensajes::tarjetaPresentada(*presentacion);
        r.estilo = estilo::kInformacion;
        r.titulo = trelvada::mensajes::kTituloAvisoOperadorMinusculas;
        return r;
    }
    r.estado = EscrituraCuenta::Estado::SinLinea;
    r.mensaje = lineaNoEncontrada(libro, clave, reemplazos);
    r.estilo = estilo::kCritico;
    r.titulo = trelvada::mensajes::kTituloAvisoOperadorMinusculas;
    return r;
}

}  // namespace

EscrituraCuenta GrabarCuentaLinea(core::Sesion& sesion, const ClaveFilaAsiento& clave, const QString& cuenta,
                                  bool tarjeta, const std::vector<ReemplazoHecho>& reemplazos) {
    auto& datos = sesion.datos;
    const auto fallo = [](const ErrorBase& motor) {
        EscrituraCuenta r;
        r.estado = EscrituraCuenta::Estado::Fallo;
        r.motor = motor;
        r.mensaje = TextoDeLaBase(motor);
        r.estilo = estilo::kSoloAceptar;
        r.titulo = kTituloPrograma;
        return r;
    };
    try {
        // A write like any other of the window: the command's guard runs first, and nothing is
        // written when it refuses.
        Transaccion transaccion(datos, Transaccion::Inicio::Escritura);
        EscrituraCuenta r = escribirCuenta(datos, clave, cuenta, tarjeta, reemplazos);
        if (r.estado != EscrituraCuenta::Estado::Escrita) return r;
        if (!transaccion.confirmar())
            return fallo(datos.Errores().isEmpty() ? ErrorBase{0, trelvada::mensajes::kErrorDesconocido}
                                                   : datos.Errores().first());
        return r;
    } catch (const ErrorTrelvada& e) {
        return fallo(ErrorDelMotor(e.info()));
    }
}

bool AgrupaSinBlancosNiMayusculas(const ClsAccesoDatos& datos) {
    return datos.dialecto() != ClsAccesoDatos::Dialecto::Sqlite;
}

QString claveSaldo(bool comprobante, const QVariantList& partes, bool comoServidor) {
    QStringList t{comprobante ? QStringLiteral("C") : QStringLiteral("A")};
    for (const QVariant& v : partes) {
        if (v.isNull() || !v.isValid()) {
            t << QStringLiteral("\x01");
            continue;
        }
        QString texto = v.toString();
        if (comoServidor) {
            while (texto.endsWith(QLatin1Char(' '))) texto.chop(1);
            texto = texto.toUpper();
        }
        t << texto;
    }
    return t.join(QChar(0x1F));
}

SaldosCargados::SaldosCargados(const std::vector<mayor::LibroMayor::SaldoAsiento>& saldos, bool comoServidor)
    : comoServidor_(comoServidor) {
    for (const auto& s : saldos) saldos_.insert(claveSaldo(s.comprobante, s.clave, comoServidor_), s.saldo);
}

Moneda SaldosCargados::de(const mayor::LibroMayor::SaldoAsiento& saldo) const {
    return saldos_.value(claveSaldo(saldo.comprobante, saldo.clave, comoServidor_));
}

SaldosCargados SaldosAlCargar(core::Sesion& sesion, const std::vector<FilaAsiento>& filas) {
    std::vector<QVariantList> lineas;
    for (const FilaAsiento& f : filas)
        if (!f.clave.vacia()) lineas.push_back(f.clave.asiento());
    if (lineas.empty()) return {};
    return SaldosCargados(mayor::LibroMayor(sesion.datos).saldosDeComprobantesYAsientos(lineas),
                          AgrupaSinBlancosNiMayusculas(sesion.datos));
}

namespace {

// The line's key as one text, each value exactly as read (a Null apart from any text).
QString claveExacta(const ClaveFilaAsiento& clave) {
    QStringList t;
    for (const QVariant& v : clave.valores)
        t << (v.isNull() || !v.isValid() ? QStringLiteral("\x01") : v.toString());
    return t.join(QChar(0x1F));
}

// A line as the re-read compares it: its key exactly as read, and its two amounts.
QString firmaLinea(const ClaveFilaAsiento& clave, const std::optional<Moneda>& debe,
                   const std::optional<Moneda>& haber) {
    const auto monto = [](const std::optional<Moneda>& m) {
        return m ? QString::number(m->diezmilesimos()) : QStringLiteral("-");
    };
    return claveExacta(clave) + QChar(0x1E) + monto(debe) + QChar(0x1E) + monto(haber);
}

}  // namespace

QString claveComprobanteDeLaBase(const ClsAccesoDatos& datos, const QVariantList& partes) {
    if (AgrupaSinBlancosNiMayusculas(datos)) return claveSaldo(true, partes, true);
    QVariantList plegadas;
    for (const QVariant& v : partes) {
        if (v.isNull() || !v.isValid()) {
            plegadas << v;
            continue;
        }
        QString texto = v.toString();
        for (QChar& c : texto)
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
        plegadas << texto;
    }
    return claveSaldo(true, plegadas);
}

bool mismoComprobanteEnLaBase(bool comoServidor, std::span<const QVariant, 4> a,
                              std::span<const QVariant, 4> b) {
    const auto mayuscula = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c; };
    for (size_t i = 0; i < 4; ++i) {
        const bool nuloA = a[i].isNull() || !a[i].isValid();
        const bool nuloB = b[i].isNull() || !b[i].isValid();
        if (nuloA || nuloB) {
            if (nuloA != nuloB) return false;
            continue;
        }
        const QString x = a[i].toString();
        const QString y = b[i].toString();
        if (comoServidor) {
            QStringView vx(x), vy(y);
            while (vx.endsWith(QLatin1Char(' '))) vx.chop(1);
            while (vy.endsWith(QLatin1Char(' '))) vy.chop(1);
            if (vx.toString().toUpper() != vy.toString().toUpper()) return false;
            continue;
        }
        if (x.size() != y.size()) return false;
        for (qsizetype j = 0; j < x.size(); ++j)
            if (mayuscula(x[j].unicode()) != mayuscula(y[j].unicode())) return false;
    }
    return true;
}

namespace {

// The vouchers among `comprobantes` whose lines under the load's filter are no longer what the grid
// read: an amount or side changed, a line added, or one gone that the write does not look for (a
// written line not found is told by the write itself). As their headers show them, in grid order.
QStringList comprobantesCambiados(mayor::LibroMayor& libro, const ClsAccesoDatos& datos,
                                  const LineasLeidas& leidas, const std::vector<QVariantList>& comprobantes,
                                  const QSet<QString>& escritas) {
    // The statement finds a voucher's lines as the store matches its parts: the grid's lines of each
    // voucher in play are taken the same way.
    const auto claveComprobante = [&](const ClaveFilaAsiento& clave) {
        return claveComprobanteDeLaBase(datos, clave.asiento().mid(4, 4));
    };
    QSet<QString> enJuego;
    for (const QVariantList& c : comprobantes) enJuego.insert(claveComprobanteDeLaBase(datos, c));
    // Lines are matched by their key and amounts, each stored line to one grid line: the table has
    // no unique key, and lines that repeat a key are as many lines as the grid read.
    QHash<QString, QList<const FilaAsiento*>> leidasPorLinea;
    for (const FilaAsiento& f : *leidas.filas)
        if (!f.clave.vacia() && enJuego.contains(claveComprobante(f.clave)))
            leidasPorLinea[firmaLinea(f.clave, f.debeGuardado, f.haberGuardado)] << &f;
    // Each changed voucher once, at the first grid row of its lines (one the grid does not show
    // after those it shows), named as its header names it.
    QHash<QString, qint64> primeraFila;
    QHash<QString, QString> nombre;
    qint64 fila = 0;
    for (const FilaAsiento& f : *leidas.filas) {
        ++fila;
        if (f.clave.vacia()) continue;
        const QString k = claveComprobante(f.clave);
        if (primeraFila.contains(k)) continue;
        primeraFila.insert(k, fila);
        nombre.insert(k, f.clave.comprobante());
    }
    QSet<QString> cambiados;
    std::vector<std::pair<qint64, QString>> enOrden;
    const auto cambiado = [&](const ClaveFilaAsiento& clave) {
        const QString k = claveComprobante(clave);
        if (!cambiados.contains(k)) {
            cambiados.insert(k);
            enOrden.emplace_back(primeraFila.value(k, fila + 1), nombre.value(k, clave.comprobante()));
        }
    };
    const auto textos = [&] {
        std::stable_sort(enOrden.begin(), enOrden.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        QStringList r;
        for (const auto& [orden, texto] : enOrden) r << texto;
        return r;
    };
    Recordset rs = libro.lineasDeComprobantes(leidas.filtro->texto(), leidas.filtro->valores, comprobantes);
    QHash<QString, int> bajoElFiltro;
    for (; !rs.Eof(); rs.MoveNext()) {
        const FilaAsiento ahora = FilaDeResultado(rs, 0);
        const QString k = firmaLinea(ahora.clave, ahora.debe, ahora.haber);
        ++bajoElFiltro[k];
        auto it = leidasPorLinea.find(k);
        if (it == leidasPorLinea.end() || it->isEmpty())
            cambiado(ahora.clave);
        else
            it->removeLast();
    }
    std::vector<std::pair<QString, const FilaAsiento*>> fuera;
    for (auto it = leidasPorLinea.constBegin(); it != leidasPorLinea.constEnd(); ++it)
        for (const FilaAsiento* f : *it)
            if (!escritas.contains(claveExacta(f->clave)) && !cambiados.contains(claveComprobante(f->clave)))
                fuera.emplace_back(it.key(), f);
    if (fuera.empty()) return textos();
    // A line may have left the filter with its voucher's picture intact (the window's own account,
    // written at Enter, out of the query's account range): it is gone only when no stored line of its
    // voucher outside the filter holds its key with the amounts the grid read.
    QHash<QString, int> fueraDelFiltro;
    for (Recordset rt = libro.lineasDeComprobantes(QString(), {}, comprobantes); !rt.Eof(); rt.MoveNext()) {
        const FilaAsiento f = FilaDeResultado(rt, 0);
        ++fueraDelFiltro[firmaLinea(f.clave, f.debe, f.haber)];
    }
    for (auto it = bajoElFiltro.constBegin(); it != bajoElFiltro.constEnd(); ++it)
        fueraDelFiltro[it.key()] -= it.value();
    for (const auto& [k, antes] : fuera)
        if (--fueraDelFiltro[k] < 0) cambiado(antes->clave);
    return textos();
}

}  // namespace

EscrituraImportes GrabarImportes(core::Sesion& sesion,
                                 const std::vector<std::pair<ClaveFilaAsiento, Moneda>>& importes,
                                 const std::vector<CuentaAGrabar>& cuentas, const SaldosCargados& cargados,
                                 const std::vector<ReemplazoHecho>& reemplazos, const LineasLeidas& leidas) {
    auto& datos = sesion.datos;
    EscrituraImportes r;
    const auto fallo = [&](const ErrorBase& motor) {
        r.estado = EscrituraImportes::Estado::Fallo;
        r.motor = motor;
        r.mensaje = TextoDeLaBase(motor);
        return r;
    };
    const auto primero = [&] {
        return datos.Errores().isEmpty() ? ErrorBase{0, trelvada::mensajes::kErrorDesconocido}
                                         : datos.Errores().first();
    };
    const bool comoServidor = AgrupaSinBlancosNiMayusculas(datos);
    const auto clave = [&](bool comprobante, const QVariantList& partes) {
        return claveSaldo(comprobante, partes, comoServidor);
    };
    try {
        // The write lock first: what the check reads stays as it is until the commit.
        Transaccion transaccion(datos, Transaccion::Inicio::Escritura);
        mayor::LibroMayor libro(datos);
        // The vouchers written, each once, and their lines as the grid read them: what another
        // workstation changed since is found before anything is written.
        QStringList cambiados;
        if (leidas.filas && leidas.filtro) {
            std::vector<QVariantList> comprobantes;
            QSet<QString> vistos, escritas;
            const auto comprobante = [&](const QVariantList& partes) {
                const QString k = claveSaldo(true, partes);
                if (vistos.contains(k)) return;
                vistos.insert(k);
                comprobantes.push_back(partes);
            };
            const auto agregar = [&](const ClaveFilaAsiento& c) {
                escritas.insert(claveExacta(c));
                comprobante(c.asiento().mid(4, 4));
            };
            for (const auto& [c, importe] : importes) agregar(c);
            for (const CuentaAGrabar& c : cuentas) agregar(c.clave);
            // The entries the check below sums are judged by every voucher they have lines in: a
            // voucher the grid shows of them and another workstation changed is refused as well.
            std::vector<QVariantList> numerados;
            QSet<QString> asientosVistos;
            for (const auto& [c, importe] : importes) {
                const QVariantList a = c.asiento().mid(0, 4);
                const bool numerado =
                    std::none_of(a.begin(), a.end(), [](const QVariant& v) { return v.isNull(); }) &&
                    a.at(1).toLongLong() != 0;
                const QString k = claveSaldo(false, a);
                if (!numerado || asientosVistos.contains(k)) continue;
                asientosVistos.insert(k);
                numerados.push_back(a);
            }
            for (const QVariantList& p : libro.comprobantesDeAsientos(numerados)) comprobante(p);
            if (!comprobantes.empty())
                cambiados = comprobantesCambiados(libro, datos, leidas, comprobantes, escritas);
        }
        // The amounts by the keys as read, then the accounts (the key's account changes with them).
        SentenciaPreparada update = libro.prepararImporteLinea(ClaveFilaAsiento::condicion());
        std::vector<QVariantList> asientos;
        asientos.reserve(importes.size());
        for (const auto& [c, importe] : importes) {
            QVariantList valores{importe.aVariant()};
            valores += c.parametros();
            if (!update.Ejecutar(valores)) return fallo(primero());
            if (update.filasAfectadas() == 0) return fallo({0, lineaNoEncontrada(libro, c, reemplazos)});
            // Lines that repeat the whole key all took the amount: none is written.
            if (update.filasAfectadas() > 1)
                return fallo({0, mensajes::lineaRepetida(c.comprobante(), c.cuenta().trimmed(),
                                                         update.filasAfectadas())});
            asientos.push_back(c.asiento());
        }
        for (const CuentaAGrabar& c : cuentas) {
            const EscrituraCuenta e = escribirCuenta(datos, c.clave, c.cuenta, c.tarjeta, reemplazos);
            if (e.estado == EscrituraCuenta::Estado::Fallo) return fallo(e.motor);
            if (e.estado != EscrituraCuenta::Estado::Escrita) return fallo({0, e.mensaje});
        }
        if (!asientos.empty()) {
            const auto saldos = libro.saldosDeComprobantesYAsientos(asientos);
            // An entry whose lines are all of one voucher, whose lines are all of that entry, is the
            // voucher: it is named once.
            QSet<QString> comprobantesDeUnAsiento;
            for (const auto& s : saldos)
                if (s.comprobante && s.unaParte) comprobantesDeUnAsiento.insert(clave(true, s.clave));
            QHash<QString, QString> comprobanteDe;
            for (const QVariantList& a : asientos)
                comprobanteDe.insert(clave(false, a.mid(0, 4)), clave(true, a.mid(4, 4)));
            // A voucher already off as loaded is a part of entries spread over several vouchers: it
            // may take another difference when every stored line of it belongs to a numbered entry
            // that balances as stored.
            std::vector<QVariantList> partes;
            for (const auto& s : saldos)
                if (s.comprobante && !s.saldo.esCero() && !cargados.de(s).esCero() &&
                    s.saldo != cargados.de(s))
                    partes.push_back(s.clave);
            // The stored lines' vouchers are matched to these as the store matches voucher parts.
            const auto deLaBase = [&](const QVariantList& p) { return claveComprobanteDeLaBase(datos, p); };
            QSet<QString> partesDeAsientosBalanceados;
            if (!partes.empty()) {
                const std::vector<QVariantList> pares = libro.asientosDeComprobantes(partes);
                QSet<QString> conLineasSinAsiento;
                std::vector<QVariantList> numerados;
                for (const QVariantList& p : pares) {
                    const bool numerado = std::none_of(p.begin(), p.begin() + 4,
                                                       [](const QVariant& v) { return v.isNull(); }) &&
                                          p.at(1).toLongLong() != 0;
                    if (numerado)
                        numerados.push_back(p);
                    else
                        conLineasSinAsiento.insert(deLaBase(p.mid(4, 4)));
                }
                QHash<QString, Moneda> saldoAsiento;
                if (!numerados.empty())
                    for (const auto& s : libro.saldosDeComprobantesYAsientos(numerados))
                        if (!s.comprobante) saldoAsiento.insert(clave(false, s.clave), s.saldo);
                for (const QVariantList& p : partes) partesDeAsientosBalanceados.insert(deLaBase(p));
                for (const QString& k : conLineasSinAsiento) partesDeAsientosBalanceados.remove(k);
                for (const QVariantList& p : numerados)
                    if (!saldoAsiento.value(clave(false, p.mid(0, 4))).esCero())
                        partesDeAsientosBalanceados.remove(deLaBase(p.mid(4, 4)));
            }
            // A voucher the store groups under several spellings is summed whole under each: it is
            // one voucher, with one difference.
            QSet<QString> comprobantesDesbalanceados;
            for (const auto& s : saldos) {
                // Balanced, or as unbalanced as it was loaded: the write did not make it so.
                const Moneda antes = cargados.de(s);
                if (s.saldo.esCero() || s.saldo == antes) continue;
                if (s.comprobante && partesDeAsientosBalanceados.contains(deLaBase(s.clave))) continue;
                if (s.comprobante) {
                    const QString k = deLaBase(s.clave);
                    if (comprobantesDesbalanceados.contains(k)) continue;
                    comprobantesDesbalanceados.insert(k);
                }
                if (!s.comprobante && s.unaParte &&
                    comprobantesDeUnAsiento.contains(comprobanteDe.value(clave(false, s.clave))))
                    continue;
                r.desbalanceados.push_back({s, antes});
            }
        }
        if (!r.desbalanceados.empty()) {
            r.estado = EscrituraImportes::Estado::Desbalanceados;
            return r;
        }
        if (!cambiados.isEmpty()) return fallo({0, mensajes::comprobantesCambiados(cambiados)});
        if (!transaccion.confirmar()) return fallo(primero());
    } catch (const ErrorTrelvada& e) {
        return fallo(ErrorDelMotor(e.info()));
    }
    return r;
}

}  // namespace trelvada::correccion
