#pragma once

#include "platform/HttpClient.h"
#include "profile/ThriftJson.h"


#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

enum class ValidationRequestResult { Error = 0, Success = 1 };

template <class T>
struct ValidationResponse {
    ValidationRequestResult result = ValidationRequestResult::Error;
    std::string errorMsg;   // why there is no answer (the transport's text, the status, the decoding error)
    T data;                 // the decoded answer on success
};

// Posts records to a server in Thrift's JSON protocol and decodes its answer: a request helper
// bound to one base address (read at each post, so a remote value that arrives late counts).
// Only a 200 with a body that decodes is a success; anything else reaches the callback as an
// error with its reason, never as an exception.
class ValidationWWW {
public:
    // `http` null: every post fails at once with an error.
    ValidationWWW(platform::HttpClient* http, std::function<std::string()> endpoint)
        : _http(http), _endpoint(std::move(endpoint)) {}

    std::string Endpoint() const { return _endpoint ? _endpoint() : std::string(); }

    // POST <endpoint><path>, "application/json". `callBack` runs on the main thread, later.
    template <class T, class Request>
    void PostWWW(const Request& requestData, std::string_view path, std::function<void(ValidationResponse<T>)> callBack) {
        if (!_http) {
            callBack({ValidationRequestResult::Error, "no HTTP client", {}});
            return;
        }
        platform::HttpRequest request;
        request.method = "POST";
        request.url = platform::JoinUrl(Endpoint(), path);
        request.body = profile::ToThriftJson(requestData);
        request.contentType = "application/json";
        _http->Send(std::move(request), [callBack = std::move(callBack)](const platform::HttpResponse& answer) {
            ValidationResponse<T> response;
            if (!answer.Answered()) {
                response.errorMsg = answer.error;
            } else if (answer.status != 200) {
                response.errorMsg = "the server answered " + std::to_string(answer.status);
            } else {
                try {
                    response.data = profile::FromThriftJson<T>(answer.body);
                    response.result = ValidationRequestResult::Success;
                } catch (const std::exception& error) {
                    response.errorMsg = std::string("the answer does not decode: ") + error.what();
                }
            }
            callBack(std::move(response));
        });
    }

private:
    platform::HttpClient* _http;
    std::function<std::string()> _endpoint;
};
