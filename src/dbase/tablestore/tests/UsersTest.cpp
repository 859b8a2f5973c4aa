// The user table's departures: strPassword holds a salted hash, and neither a statement text nor
// the comparison report ever carries it.
#include "dbase/tablestore/Users.h"

#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "dbase/rowbase/tests/ComparisonReport.h"
#include "dbase/rowbase/tests/PrivateDatabase.h"
#include "dbase/rowbase/tests/RecordingConnection.h"

namespace {

// PBKDF2-HMAC-SHA256 of "correct horse battery staple" with the salt bytes 1..12, 1000 rounds,
// 24 bytes, as Python's hashlib.pbkdf2_hmac computes it.
constexpr const char* KnownHash = "pbkdf2$1000$AQIDBAUGBwgJCgsM$DlcxMM3EN8+95NT/l3G/hSFjCYKA0LX9";

void SetUser(Users& users, std::int32_t id, const char* email)
{
    users.ClearRow();
    users.SetPrimaryKey(id);
    users.SetstrEmailAddress(email);
    users.SetstrPagerId("p-17");
    users.SetstrPagerNumber("555-0100");
    users.SetstrUserName("Ada");
}

TEST(UsersCredentialTest, SetPasswordStoresASaltedHashThatFitsTheColumn)
{
    dbtest::RecordingConnection db;
    Users users(db.Connection());
    ASSERT_TRUE(users.SetPassword("s3cret!"));
    const std::string first = users.GetstrPassword();
    EXPECT_TRUE(std::regex_match(first, std::regex(R"(pbkdf2\$600000\$[A-Za-z0-9+/]{16}\$[A-Za-z0-9+/]{32})")))
        << first;
    EXPECT_LE(first.size(), 64u);
    EXPECT_TRUE(users.PasswordMatches("s3cret!"));
    EXPECT_FALSE(users.PasswordMatches("s3cret"));
    EXPECT_FALSE(users.PasswordMatches(nullptr));

    // A fresh salt every time: the same credential never gives the same stored form.
    ASSERT_TRUE(users.SetPassword("s3cret!"));
    const std::string second = users.GetstrPassword();
    EXPECT_NE(second, first);
    EXPECT_EQ(second.substr(0, 14), first.substr(0, 14));

    EXPECT_FALSE(users.SetPassword(nullptr));
    EXPECT_EQ(std::string(users.GetstrPassword()), second); // unchanged by the refused call
}

TEST(UsersCredentialTest, StoredFormIsStandardPbkdf2)
{
    dbtest::RecordingConnection db;
    Users users(db.Connection());
    users.SetstrPassword(KnownHash);
    EXPECT_TRUE(users.PasswordMatches("correct horse battery staple"));
    EXPECT_FALSE(users.PasswordMatches("correct horse battery stapler"));
}

TEST(UsersCredentialTest, WhatIsNotAStoredFormNeverMatches)
{
    dbtest::RecordingConnection db;
    Users users(db.Connection());
    const std::string known = KnownHash;
    const std::string cases[] = {
        "",
        " ",
        "correct horse battery staple", // a credential kept in the clear
        "sha1$1000$AQIDBAUGBwgJCgsM$DlcxMM3EN8+95NT/l3G/hSFjCYKA0LX9",
        "pbkdf2$0$AQIDBAUGBwgJCgsM$DlcxMM3EN8+95NT/l3G/hSFjCYKA0LX9",
        "pbkdf2$-1000$AQIDBAUGBwgJCgsM$DlcxMM3EN8+95NT/l3G/hSFjCYKA0LX9",
        "pbkdf2$99999999999$AQIDBAUGBwgJCgsM$DlcxMM3EN8+95NT/l3G/hSFjCYKA0LX9",
        "pbkdf2$1000x$AQIDBAUGBwgJCgsM$DlcxMM3EN8+95NT/l3G/hSFjCYKA0LX9",
        "pbkdf2$1000$AQIDBAUGBwgJCgs$DlcxMM3EN8+95NT/l3G/hSFjCYKA0LX9",   // salt one character short
        "pbkdf2$1000$AQIDBAUGBwgJCgsM$DlcxMM3EN8+95NT/l3G/hSFjCYKA0LX",   // hash one character short
        "pbkdf2$1000$AQIDBAUGBwgJCgs!$DlcxMM3EN8+95NT/l3G/hSFjCYKA0LX9",  // not base64
        "pbkdf2$1000$AQIDBAUGBwgJCgsM$DlcxMM3EN8+95NT/l3G/hSFjCYKA0LX8",  // another hash
        "pbkdf2$1000$AQIDBAUGBwgJCgsM",
        "pbkdf2$1000",
        known + "$",
    };
    for (const std::string& stored : cases) {
        users.SetstrPassword(stored.c_str());
        EXPECT_FALSE(users.PasswordMatches("correct horse battery staple")) << stored;
    }
}

TEST(UsersCredentialTest, NoStatementTextCarriesTheStoredCredential)
{
    dbtest::RecordingConnection db;
    Users users(db.Connection());
    SetUser(users, 7, "ada@example.org");
    ASSERT_TRUE(users.SetPassword("s3cret!"));
    const std::string stored = users.GetstrPassword();

    users.AddNewRow();
    EXPECT_EQ(db.LastStatement(), "INSERT INTO tblUsers (nIdfUserId, strEmailAddress, strPagerId, strPagerNumber, "
                                  "strPassword, strUserName) VALUES (7, 'ada@example.org', 'p-17', '555-0100', ?, 'Ada')");
    users.UpdateRow();
    EXPECT_EQ(db.LastStatement(), "UPDATE tblUsers SET strEmailAddress = 'ada@example.org', strPagerId = 'p-17', "
                                  "strPagerNumber = '555-0100', strPassword = ?, strUserName = 'Ada' "
                                  "WHERE nIdfUserId = 7");
    users.ClearFilter();
    users.SetstrPassword(stored.c_str());
    users.DeleteSubsetRows();
    EXPECT_EQ(db.LastStatement(), "DELETE FROM tblUsers WHERE strPassword = ?");
    EXPECT_EQ(db.StatementCount(), 3u);
}

using UsersDatabaseTest = dbtest::PrivateDatabaseTest;

TEST_P(UsersDatabaseTest, StoredHashReadsBackAndStillMatches)
{
    Users users(*connection_);
    ASSERT_EQ(users.CreateTable(0, 0), DBERR_SUCCESS);
    SetUser(users, 7, "ada@example.org");
    users.SetstrPassword(KnownHash);
    ASSERT_EQ(users.AddNewRow(), DBERR_SUCCESS);

    Users reader(*connection_);
    ASSERT_EQ(reader.GetRow(7), DBERR_SUCCESS);
    EXPECT_STREQ(reader.GetstrPassword(), KnownHash);
    EXPECT_TRUE(reader.PasswordMatches("correct horse battery staple"));

    // Rows are found by their stored form, too (the value travels as a bound parameter).
    reader.ClearFilter();
    reader.SetstrPassword(KnownHash);
    ASSERT_EQ(reader.GetSubsetRows(), DBERR_SUCCESS);
    EXPECT_EQ(reader.GetnIdfUserId(), 7);
    EXPECT_EQ(reader.GetNextRow(), DBERR_NO_MORE_ROWS);
}

TEST_P(UsersDatabaseTest, ADifferingCredentialIsNamedButNeverShown)
{
    DbConnection& other = OtherDatabase();
    ASSERT_TRUE(other.IsOpen());
    DbConnection* mine = connection_.get();
    DbConnection* theirs = &other;
    Users myUsers(*mine);
    Users theirUsers(*theirs);
    ASSERT_EQ(myUsers.CreateTable(0, 0), DBERR_SUCCESS);
    ASSERT_EQ(theirUsers.CreateTable(0, 0), DBERR_SUCCESS);

    // User 1 differs only in the credential, user 2 in the e-mail address and the credential,
    // user 3 is missing on the other side.
    const std::string stored[2] = {KnownHash, "pbkdf2$1000$AQIDBAUGBwgJCgsM$zZcxMM3EN8+95NT/l3G/hSFjCYKA0LX9"};
    for (std::int32_t id : {1, 2, 3}) {
        SetUser(myUsers, id, "ada@example.org");
        myUsers.SetstrPassword(stored[0].c_str());
        ASSERT_EQ(myUsers.AddNewRow(), DBERR_SUCCESS);
    }
    for (std::int32_t id : {1, 2}) {
        SetUser(theirUsers, id, id == 2 ? "grace@example.org" : "ada@example.org");
        theirUsers.SetstrPassword(stored[1].c_str());
        ASSERT_EQ(theirUsers.AddNewRow(), DBERR_SUCCESS);
    }

    const std::string report = dbtest::ComparisonReport(myUsers, *theirs);
    EXPECT_EQ(report, "********* Users *********\n"
                      "Row 1 --------------------------------\n"
                      "strPassword: values differ.\n"
                      "Row 2 --------------------------------\n"
                      "strEmailAddress: ada@example.org, grace@example.org\n"
                      "strPassword: values differ.\n"
                      "Row 3 --------------------------------\n"
                      "tblUsers(3) Row Not Exist.\n");
    for (const std::string& hash : stored) {
        EXPECT_EQ(report.find(hash), std::string::npos);
        EXPECT_EQ(report.find(hash.substr(hash.rfind('$') + 1, 8)), std::string::npos);
    }
    EXPECT_TRUE(reporter_.errors.empty());
}

ON_EACH_ENGINE(UsersDatabaseTest);

} // namespace
