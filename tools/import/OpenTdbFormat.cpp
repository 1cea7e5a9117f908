/*
 * Reads Open Trivia DB JSON and hands its multiple-choice questions to the collector.
 * OpenTdbReader walks the document once, front to back, and copies each result's texts, still
 * encoded, into a RawResult with its place. Only then is the encoding chosen, because Detect looks
 * at all results together; ImportOpenTdb next decodes each result and passes it on or skips it. A
 * result that cannot be decoded costs only itself, while broken JSON or a wrong shape ends the
 * import.
 */
#include "tools/import/OpenTdbFormat.h"

#include <simdjson.h>

#include <string>
#include <vector>

#include "platform/data/Json.h"
#include "tools/import/QuestionCollector.h"
#include "tools/import/TextLines.h"

namespace qd::importer {

namespace {

namespace od = simdjson::ondemand;

// One result as written in the file, before its texts are decoded.
struct RawResult {
  // The place of the result in the file, kept because problems are found only after the JSON has
  // been left behind.
  int line = 0;
  int column = 0;
  std::string type;
  std::string category;
  std::string question;
  std::string right;
  std::vector<std::string> wrong;
};

// Words for a nonzero response code; zero is success and does not get here.
const char* ResponseMeaning(int64_t code) {
  switch (code) {
    case 1:
      return "not enough questions for the query";
    case 2:
      return "an invalid parameter in the query";
    case 3:
      return "the session token does not exist";
    case 4:
      return "the session token has seen every question";
    case 5:
      return "too many requests";
    default:
      return "an unknown code";
  }
}

class OpenTdbReader {
 public:
  // simdjson reads a little past the end of its input, so it gets a padded copy. Offsets are the
  // same in both, which lets Place count in `text`. The view is not copied and must outlive the
  // reader.
  OpenTdbReader(std::string_view text, QuestionCollector& collector) : text(text), padded(text), collector(collector) {}

  // Fills `results` and returns false when the file cannot be used; what was read up to then stays
  // in `results`. Throughout, simdjson's get() returns an error code that is zero on success, so a
  // true condition means failure.
  bool Read(std::vector<RawResult>& results) {
    od::parser parser(JsonLimits::maxBytes);
    if (parser.allocate(padded.size(), JsonLimits::maxDepth) || parser.iterate(padded).get(doc)) return Broken();
    od::object root;
    if (doc.get_object().get(root)) return Broken("expected an object with a \"results\" list");
    bool sawResults = false;
    for (auto entry : root) {
      od::field field;
      if (std::move(entry).get(field)) return Broken();
      std::string_view key;
      if (field.unescaped_key().get(key)) return Broken();
      if (key == "response_code") {
        int64_t code = 0;
        if (field.value().get_int64().get(code)) return Broken("\"response_code\" should be a whole number");
        // A nonzero code means the service sent no questions, so its meaning is reported instead
        // of an empty list.
        if (code != 0) {
          collector.Fatal(0, 0,
                          "the Open Trivia DB answered with response code " + std::to_string(code) + " (" +
                              ResponseMeaning(code) + "), not with questions");
          return false;
        }
      } else if (key == "results") {
        sawResults = true;
        if (!ReadResults(field.value(), results)) return false;
      } else if (!SkipValue(field.value())) {
        return Broken();
      }
    }
    const char* rest = nullptr;
    // current_location gives an error once the document is used up, so success here means
    // something follows it.
    if (!doc.current_location().get(rest)) return Broken();  // more text after the document
    if (!sawResults) {
      collector.Fatal(1, 1, "no \"results\" list of questions (is this an Open Trivia DB file?)");
      return false;
    }
    return true;
  }

 private:
  bool ReadResults(od::value value, std::vector<RawResult>& results) {
    od::array list;
    if (value.get_array().get(list)) return Broken("\"results\" should be a list");
    for (auto element : list) {
      od::value item;
      if (std::move(element).get(item)) return Broken();
      // Added before its fields are read; the reference stays valid because the list does not grow
      // again until the next element.
      RawResult& result = results.emplace_back();
      const char* at = nullptr;
      // Asked before the object is opened, since reading its fields moves the location on.
      if (!doc.current_location().get(at)) Place(static_cast<size_t>(at - padded.data()), result);
      od::object object;
      if (item.get_object().get(object)) return Broken("each result should be an object");
      for (auto entry : object) {
        od::field field;
        if (std::move(entry).get(field)) return Broken();
        std::string_view key;
        if (field.unescaped_key().get(key)) return Broken();
        bool read = true;
        if (key == "type")
          read = ReadString(field.value(), result.type);
        else if (key == "category")
          read = ReadString(field.value(), result.category);
        else if (key == "question")
          read = ReadString(field.value(), result.question);
        else if (key == "correct_answer")
          read = ReadString(field.value(), result.right);
        else if (key == "incorrect_answers")
          read = ReadStrings(field.value(), result.wrong);
        else
          read = SkipValue(field.value());
        if (!read) return false;
      }
    }
    return true;
  }

  // The line and column of `offset`, counted on from the last place asked: results come in
  // file order, so the whole file is counted once.
  void Place(size_t offset, RawResult& result) {
    for (; counted < offset && counted < text.size(); ++counted) {
      if (text[counted] == '\n') {
        ++line;
        lineStart = counted + 1;
      }
    }
    result.line = line;
    result.column = static_cast<int>(offset - lineStart) + 1;
  }

  bool ReadString(od::value value, std::string& out) {
    std::string_view read;
    if (value.get_string().get(read)) return Broken("expected a string");
    // The view points into the parser's own buffer, so the text is copied to outlast it.
    out.assign(read);
    return true;
  }

  bool ReadStrings(od::value value, std::vector<std::string>& out) {
    od::array list;
    if (value.get_array().get(list)) return Broken("\"incorrect_answers\" should be a list of strings");
    for (auto element : list) {
      od::value item;
      if (std::move(element).get(item)) return Broken();
      if (!ReadString(item, out.emplace_back())) return false;
    }
    return true;
  }

  // Reads a value the importer does not use, to check the file is JSON throughout.
  bool SkipValue(od::value value, int depth = 2) {
    // The on-demand parser checks a value only when it is read, so each one is read by its type
    // and thrown away. Lists and objects recurse with `depth` one higher, and the limit keeps deep
    // nesting from running the stack down. False means a malformed or too deeply nested value.
    od::json_type type;
    if (value.type().get(type)) return false;
    switch (type) {
      case od::json_type::array: {
        if (depth >= JsonLimits::maxDepth) return false;
        od::array list;
        if (value.get_array().get(list)) return false;
        for (auto element : list) {
          od::value item;
          if (std::move(element).get(item) || !SkipValue(item, depth + 1)) return false;
        }
        return true;
      }
      case od::json_type::object: {
        if (depth >= JsonLimits::maxDepth) return false;
        od::object object;
        if (value.get_object().get(object)) return false;
        for (auto entry : object) {
          od::field field;
          if (std::move(entry).get(field) || !SkipValue(field.value(), depth + 1)) return false;
        }
        return true;
      }
      case od::json_type::string: {
        std::string_view read;
        return !value.get_string().get(read);
      }
      case od::json_type::number: {
        double read;
        // Read as a double because that accepts whole numbers and fractions alike.
        return !value.get_double().get(read);
      }
      case od::json_type::boolean: {
        bool read;
        return !value.get_bool().get(read);
      }
      case od::json_type::null: {
        bool isNull = false;
        return !value.is_null().get(isNull) && isNull;
      }
    }
    return false;
  }

  // A fault in the JSON itself: the game's JSON reader names its place. A text it accepts is
  // valid JSON of the wrong shape, reported with `shape`.
  bool Broken(const std::string& shape = "not the shape of an Open Trivia DB file") {
    // Parses the whole text a second time, which happens only on failure. It returns false in both
    // cases, so callers can write `return Broken(...)`.
    try {
      (void)Json::Parse(text, "input");
    } catch (const JsonError& error) {
      collector.Fatal(error.Line(), error.Column(), error.Reason());
      return false;
    }
    collector.Fatal(1, 1, shape);
    return false;
  }

  std::string_view text;
  const simdjson::padded_string padded;
  od::document doc;
  QuestionCollector& collector;
  size_t counted = 0;
  size_t lineStart = 0;
  int line = 1;
};

bool LooksBase64Type(std::string_view type) { return type == "bXVsdGlwbGU=" || type == "Ym9vbGVhbg=="; }

// Base64 is looked for in all results first: its texts hold neither spaces nor '%', so the tests
// below would call them Html.
TextEncoding Detect(const std::vector<RawResult>& results) {
  for (const RawResult& result : results)
    if (LooksBase64Type(result.type)) return TextEncoding::Base64;
  // url3986 writes every space as %20: a question with a space in it is not so encoded.
  bool percent = false;
  // "What%20is%3F" has a '%' and no space and points to Url3986, but a single question like "50%
  // of what?" settles on Html for the whole file. With neither sign in any question, Html is the
  // answer too.
  for (const RawResult& result : results) {
    if (result.question.find(' ') != std::string::npos) return TextEncoding::Html;
    percent = percent || result.question.find('%') != std::string::npos;
  }
  return percent ? TextEncoding::Url3986 : TextEncoding::Html;
}

}  // namespace

TextEncoding DetectOpenTdbEncoding(std::string_view text) {
  ImportResult ignored;
  const ImportOptions options;
  QuestionCollector collector(ignored, options);
  std::vector<RawResult> results;
  // The outcome is not looked at: problems go to a result that is thrown away, and Detect works
  // with whatever was read, giving Html for an empty list.
  OpenTdbReader(WithoutByteOrderMark(text), collector).Read(results);
  return Detect(results);
}

ImportResult ImportOpenTdb(std::string_view text, const ImportOptions& options, std::optional<TextEncoding> encoding) {
  ImportResult result;
  QuestionCollector collector(result, options);
  // Done before reading, so places count from the first byte after the mark.
  text = WithoutByteOrderMark(text);
  // Checked before the reader makes its padded copy. Shifting right by 20 divides by 1048576,
  // turning bytes into MiB for the message.
  if (text.size() > JsonLimits::maxBytes) {
    collector.Fatal(0, 0, "larger than " + std::to_string(JsonLimits::maxBytes >> 20) + " MiB");
    return result;
  }
  std::vector<RawResult> results;
  if (!OpenTdbReader(text, collector).Read(results)) return result;
  // An encoding given by the caller wins over what the texts look like.
  const TextEncoding used = encoding ? *encoding : Detect(results);
  result.questions.reserve(results.size());
  for (RawResult& raw : results) {
    RawQuestion question;
    question.line = raw.line;
    question.column = raw.column;
    bool decoded = true;
    // Decodes a field in place. After the first failure the remaining calls do nothing, and the
    // result is dropped as a whole.
    const auto decode = [&](std::string& field) {
      if (!decoded) return;
      if (auto plain = Decode(field, used))
        field = std::move(*plain);
      else
        decoded = false;
    };
    // The type is encoded like the other texts, so it has to be decoded before it is compared with
    // "boolean" below.
    decode(raw.type);
    decode(raw.category);
    decode(raw.question);
    decode(raw.right);
    for (std::string& option : raw.wrong) decode(option);
    // The message gives only the place and the encoding tried, since the question's text may not
    // be readable here.
    if (!decoded) {
      collector.Skip(raw.line, raw.column,
                     std::string("a result whose texts are not ") + EncodingName(used) +
                         " (give the right one with --encoding); left out",
                     "not in the file's encoding");
      continue;
    }
    if (raw.type == "boolean") {
      collector.Skip(
          raw.line, raw.column,
          "question " + Quote(raw.question) + " is a true/false question, a fight needs four options; left out",
          "true/false question");
      continue;
    }
    // The strings are moved, so `raw` must not be used after this point.
    question.text = std::move(raw.question);
    question.right = std::move(raw.right);
    question.wrong = std::move(raw.wrong);
    question.category = std::move(raw.category);
    collector.Add(std::move(question));
  }
  return result;
}

}  // namespace qd::importer
