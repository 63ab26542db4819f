// The errors of the message frame, raised while an answer is checked and caught at the end of the check,
// where each kind shows its own dialog.
#pragma once

#include <exception>
#include <string>

class HttpException : public std::exception {
public:
    enum class ErrCode : int {
        INVALID = 0,
        MAINTENANCE = 1,
        CLIENT_UPDATE = 2,
        MASTER_UPDATE = 3,
        CONNECTION_ERROR = 4,
        SEQ_ERROR = 5,
        NOT_IN_QUEUE = 6,
        DATA_LINK_ERROR = 7,
    };

    HttpException(ErrCode code, std::string message) : _message(std::move(message)), _errCode(code) {}

    const std::string& getMessage() const { return _message; }
    ErrCode getErrCode() const { return _errCode; }
    // The kind's name, as error reports and logs spell it.
    static const char* name(ErrCode code);

    std::string _message;
    ErrCode _errCode;
};
