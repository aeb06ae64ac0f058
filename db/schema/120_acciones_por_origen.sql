-- Before an entry is posted, the window reads the balancing entries it posted for the
-- reconciliation: the audit rows of their vouchers' issue carry the reconciliation in SYSTEMUSER.
-- With this index each of the reconciliation's lines is looked up among them by its voucher,
-- instead of reading the whole audit trail of the suite once per line.
CREATE INDEX IF NOT EXISTS IX_V_MV_CPTEACCIONES_ORIGEN ON V_MV_CPTEACCIONES (SYSTEMUSER, Tipo_accion, IdComprobante);
