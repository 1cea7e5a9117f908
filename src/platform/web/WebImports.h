#pragma once

// What the web backend calls in the page (library_quizdelve.js beside this file).
extern "C" {
void qd_web_text_input(int on);
void qd_web_copy(const char* text);
void qd_web_open(const char* address);
int qd_web_held();
void qd_web_say(const char* text);
void qd_web_started();
void qd_web_finished(int status);
void qd_web_data_load(const char* folder);
void qd_web_data_sync();
}
