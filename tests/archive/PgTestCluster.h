#pragma once

#include "archive/ArchiveServerSettings.h"

#include <QString>

// The private PostgreSQL cluster that scripts/pg-test-cluster.sh started
// for the tests: where its socket is, its two roles and their password file,
// and the script to kill and restart it.
class PgTestCluster {
public:
    // From STATE/cluster.env; isValid() false when no cluster runs there.
    explicit PgTestCluster(const QString& stateFolder);
    // The folder the build's tests use (TAVRIN_PG_CLUSTER_STATE).
    static PgTestCluster ofTests();

    bool isValid() const { return !socketFolder_.isEmpty(); }
    const QString& stateFolder() const { return state_; }

    // A station's settings for `database`: the ordinary role, its password
    // from the cluster's password file.
    ArchiveServerSettings station(const QString& database) const;
    // The superuser's settings, for preparing databases.
    ArchiveServerSettings admin(const QString& database) const;

    // A new empty database of that name, owned by the station's role (an
    // older one of the name is dropped first). Names are [a-z0-9_] only.
    bool createDatabase(const QString& name, QString* error) const;

    // SIGKILL to the server and its processes; start it again.
    bool kill() const;
    bool restart() const;

private:
    bool runScript(const QString& command) const;

    QString state_;
    QString socketFolder_;
    int port_ = 0;
    QString adminRole_;
    QString stationRole_;
    QString passFile_;
};
