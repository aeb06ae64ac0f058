/*
 * Stands in for the receptor a reconciliation window calls and appends what it forwards to public
 * lists that a test reads afterwards. Nothing here clears them, so they hold the calls in order
 * since construction.
 */
#pragma once

#include <QStringList>
#include <vector>

#include "reconciliation/window/ComandosVentana.h"

namespace trelvada::prueba {

// A reconciliation window's receptor that only records what the window forwarded, for tests of
// the window's binding.
class ReceptorRegistrado : public conciliacion::ReceptorTrelvada {
  public:
    struct Pedido {
        conciliacion::Comando comando;
        int indice;
    };
    std::vector<Pedido> pedidos;
    QList<int> cajasAceptadas, cajasConsultadas;
    QList<int> soltadas;  // lado * 10 + boton
    QList<int> teclas;
    int cierres = 0;
    bool permitirCierre = true;

    void Ejecutar(conciliacion::Comando comando, int indice = -1) override {
        pedidos.push_back({comando, indice});
    }
    void CajaAceptada(int indice) override { cajasAceptadas << indice; }
    void CajaConsultada(int indice) override { cajasConsultadas << indice; }
    void ListaSoltada(conciliacion::Lado lado, int boton) override {
        // Button 2 is stored as 2 for the left list and as 12 for the right one; the two stay
        // apart while buttons are below 10.
        soltadas << (lado == conciliacion::Lado::Izquierda ? 0 : 10) + boton;
    }
    // The key code is a reference the receptor could change; here it is left as it came.
    void TeclaVentana(int& codigoTecla, int) override { teclas << codigoTecla; }
    bool CerrarVentana() override {
        ++cierres;
        return permitirCierre;
    }
    bool pidio(conciliacion::Comando comando) const {
        for (const auto& p : pedidos)
            if (p.comando == comando) return true;
        return false;
    }
};

}  // namespace trelvada::prueba
