/*
 * Reads the test cluster's cluster.env from a state folder and turns it into connection settings
 * for the station and admin roles. It creates fresh databases through the admin role and runs the
 * cluster script to kill or restart the server. station() builds the base settings; admin() copies
 * them and changes only the user. isValid() depends on the constructor having found the socket
 * folder.
 */
#include "archive/PgTestCluster.h"

#include "archive/SqlConnection.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

PgTestCluster::PgTestCluster(const QString& stateFolder) : state_(stateFolder) {
    // A missing file leaves every field empty or 0, so isValid() is false.
    QFile env(stateFolder + QStringLiteral("/cluster.env"));
    if (!env.open(QIODevice::ReadOnly))
        return;
    QString socketFolder;
    while (!env.atEnd()) {
        const QString line = QString::fromUtf8(env.readLine()).trimmed();
        const QString key = line.section(QLatin1Char('='), 0, 0);
        // section(…, 1) keeps everything after the first '=', so a value may itself contain '=';
        // unknown keys are ignored.
        const QString value = line.section(QLatin1Char('='), 1);
        if (key == QLatin1String("PGC_SOCKET_DIR"))
            socketFolder = value;
        else if (key == QLatin1String("PGC_PORT"))
            port_ = value.toInt();
        else if (key == QLatin1String("PGC_ADMIN"))
            adminRole_ = value;
        else if (key == QLatin1String("PGC_STATION"))
            stationRole_ = value;
        else if (key == QLatin1String("PGC_PASSFILE"))
            passFile_ = value;
    }
    socketFolder_ = socketFolder;
}

PgTestCluster PgTestCluster::ofTests() {
    return PgTestCluster(QStringLiteral(TAVRIN_PG_CLUSTER_STATE));
}

ArchiveServerSettings PgTestCluster::station(const QString& database) const {
    ArchiveServerSettings settings;
    // The host is the socket folder, so the driver connects through the local socket rather than
    // over TCP.
    settings.host = socketFolder_;
    settings.port = port_;
    settings.database = database;
    settings.user = stationRole_;
    settings.sslMode = QStringLiteral("disable");
    settings.passFile = passFile_;
    return settings;
}

ArchiveServerSettings PgTestCluster::admin(const QString& database) const {
    ArchiveServerSettings settings = station(database);
    settings.user = adminRole_;
    return settings;
}

bool PgTestCluster::createDatabase(const QString& name, QString* error) const {
    // Names cannot be bound; the tests' own names only.
    if (!QRegularExpression(QStringLiteral("^[a-z][a-z0-9_]*$")).match(name).hasMatch()) {
        *error = QStringLiteral("bad database name");
        return false;
    }
    // It connects to the postgres database, because PostgreSQL cannot drop or create the database
    // a session is connected to.
    const ArchiveServerSettings settings = admin(QStringLiteral("postgres"));
    SqlConnection connection(QStringLiteral("QPSQL"), QStringLiteral("test-admin"));
    QSqlDatabase& db = connection.db();
    db.setHostName(settings.host);
    db.setPort(settings.port);
    db.setDatabaseName(settings.database);
    db.setUserName(settings.user);
    db.setConnectOptions(settings.connectOptions());
    if (!db.open()) {
        *error = db.lastError().text();
        return false;
    }
    QSqlQuery query(db);
    for (const QString& statement :
         {QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name),
          QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(name, stationRole_)}) {
        if (!query.exec(statement)) {
            *error = query.lastError().text();
            return false;
        }
    }
    return true;
}

bool PgTestCluster::runScript(const QString& command) const {
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedChannels);
    script.start(QStringLiteral(TAVRIN_PG_CLUSTER_SCRIPT), {command, state_});
    // Waits up to 240 s. A timeout, a crash or a non-zero exit code all count as failure.
    return script.waitForFinished(240000) && script.exitStatus() == QProcess::NormalExit &&
           script.exitCode() == 0;
}

bool PgTestCluster::kill() const {
    return runScript(QStringLiteral("kill"));
}

bool PgTestCluster::restart() const {
    return runScript(QStringLiteral("restart"));
}
