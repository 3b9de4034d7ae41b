#pragma once

#include <QString>

// Where a plant keeps its shared archive: a PostgreSQL server, set in the
// installation settings (install.ini), section [Archive]:
//
//   [Archive]
//   Host=qc-server.plant.local   ; name, address, or a socket folder (/run/...)
//                                ; empty or missing: no server, the PC's archive only
//   Port=5432
//   Database=tavrin
//   User=station                 ; empty: the login name
//   SslMode=prefer               ; disable, allow, prefer, require, verify-ca, verify-full
//   PassFile=                    ; a libpq password file instead of ~/.pgpass or PGPASSFILE
//
// There is no password key: the password comes from libpq's own means
// (~/.pgpass, PGPASSFILE, the PassFile above, or a service file), never from
// this file.
struct ArchiveServerSettings {
    QString host;
    int port = 5432;
    QString database = QStringLiteral("tavrin");
    QString user;
    QString sslMode = QStringLiteral("prefer");
    QString passFile;

    // Set when the section names a server but a value cannot be used; the
    // server is then not used, and this says why.
    QString problem;

    bool isConfigured() const { return !host.isEmpty(); }
    bool isUsable() const { return isConfigured() && problem.isEmpty(); }
    // Names the server in the PC's outbox: readings sent to one server are
    // sent to another again when the settings change to it.
    QString identity() const;
    // libpq options beyond host, port, database and user, in the form Qt's
    // driver takes ("key=value;key='value'").
    QString connectOptions() const;

    // Reads [Archive] of an install.ini; a missing file or section: no server.
    static ArchiveServerSettings load(const QString& installIni);
};
