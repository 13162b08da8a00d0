#pragma once

// Creating a demonstration database of the stand-in server: the server's own objects, the
// ERP's schema and demo data, and demo users with different rights and companies.

#include <map>
#include <string>
#include <vector>

namespace korva::erp {

struct DemoUser {
    std::string name;
    bool noInsert = false;
    bool noUpdate = false;
    bool noDelete = false;
    std::vector<int> companies;  // permitted companies
};

// ADMIN, VENDAS, CONSULTA, FATURAMENTO, SEMEMPRESA.
const std::vector<DemoUser>& demoUsers();

struct DemoOptions {
    std::vector<DemoUser> users = demoUsers();
    bool erpSchema = true;  // the ERP's tables and demo rows; off gives the server's objects only
};

struct DemoDatabase {
    std::string path;          // absolute
    std::string usersFile;     // path + ".users": "USER=PASSWORD" lines, mode 0600
    std::string settingsFile;  // path + ".settings": settings text for the host, mode 0600
};

// Refuses an existing file. The role password comes from the installation setting; when it
// has none, a random one is generated and written there. Only hashes enter the database.
DemoDatabase createDemoDatabase(const std::string& path, const DemoOptions& options = {});

// Adds a user with a password (stored as a hash), rights and companies.
class ServerConnection;
void addUser(ServerConnection& owner, const DemoUser& user, const std::string& password);
void setRolePassword(ServerConnection& owner, const std::string& role, const std::string& password);

}  // namespace korva::erp
