-- Cost centres of the demo company and how three of its accounts distribute over them.
-- "{PCT:n}" stands for a percentage; the demo builder writes it as a number literal.
INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION, Titulo) VALUES
  ('GRL', 'Gastos generales', 1),
  ('ADM', 'Administración', 0),
  ('COM', 'Comercial', 0),
  ('FIN', 'Finanzas', 0),
  ('PRO', 'Producción', 0);

-- Bank charges: the own split of the account, which stands without asking.
UPDATE MA_CUENTAS SET USACCOSTOS = 1 WHERE Codigo = '52105';
INSERT INTO MA_CUENTASCCOSTO (CODIGO, CCOSTO, PORCENTAJE, VARIABLEPORUD, Pideconfirmacion) VALUES
  ('52105', 'ADM', {PCT:60}, 0, 1),
  ('52105', 'FIN', {PCT:40}, 0, 1);

-- The tax on bank movements follows a shared distribution table that asks for confirmation.
UPDATE MA_CUENTAS SET CC_DIST = '   1' WHERE Codigo = '52106';
INSERT INTO MA_CUENTAS_CCDIST (CODIGO, NOMBRE, CONCEPTO, CCOSTO, PORCENTAJE, PIDECONFIRMACION) VALUES
  ('   1', 'Impuestos', 'Reparto de impuestos', 'ADM', {PCT:50}, 0),
  ('   1', 'Impuestos', 'Reparto de impuestos', 'COM', {PCT:30}, 0),
  ('   1', 'Impuestos', 'Reparto de impuestos', 'PRO', {PCT:20}, 0),
  ('   2', 'Comercial', 'Todo a comercial', 'COM', {PCT:100}, 1);

-- Sales split by business unit.
INSERT INTO MA_CUENTASCCOSTO (CODIGO, CCOSTO, PORCENTAJE, VARIABLEPORUD, Pideconfirmacion) VALUES
  ('41101', 'COM', {PCT:100}, 1, 1);
INSERT INTO MA_CUENTASCCOSTO_UNEG (CODIGO, UNEGOCIO, CCOSTO, PORCENTAJE) VALUES
  ('41101', '   1', 'COM', {PCT:70}),
  ('41101', '   1', 'ADM', {PCT:30});
