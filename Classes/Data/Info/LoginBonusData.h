// A login bonus granted today, as the last login-bonus answer listed it, and the server message record.
#pragma once

#include <cstdint>
#include <string>

class LoginBonusData {
public:
    virtual ~LoginBonusData() = default;

    void clear() { set(0, 0, 0, 0, 0, 0); }
    void set(int id, int type, int count, uint64_t begin, uint64_t end, int resource) {
        loginBonusId = id;
        loginBonusType = type;
        loginCount = count;
        beginDate = begin;
        endDate = end;
        resourceId = resource;
    }

    int loginBonusId = 0;
    // The kind of bonus, by which the login-bonus dialogs choose how to show it.
    int loginBonusType = 0;
    int loginCount = 0;
    uint64_t beginDate = 0;
    uint64_t endDate = 0;
    // The resource number the event login-bonus dialog draws.
    int resourceId = 0;
};

// A message the server may send with a kind and a number; the client keeps the record but nothing fills it yet.
class ServerMessageData {
public:
    enum MessageType : int { NONE = 0 };

    virtual ~ServerMessageData() = default;

    void clear() { set(NONE, 0, ""); }
    void set(MessageType messageType, int messageValue, const std::string& messageText) {
        type = messageType;
        value = messageValue;
        text = messageText;
    }

    MessageType type = NONE;
    int value = 0;
    std::string text;
};
